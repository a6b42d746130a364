#include "ui/PendingServices.h"

#include "platform/Debug.h"

namespace PendingServices {

std::string LocalizedText(std::string_view id) { return std::string(id); }
std::string CurrentFont() { return "Fonts/Roboto-Medium"; }
int CurrentLanguageIndex() { return 1; }
void StartLocalization() { Debug::Log("localisation pending"); }
void LogAnalyticsEvent(std::string_view name) { Debug::Log("analytics pending: " + std::string(name)); }
void SubscribePushMessages() {}
void PrepareHaptics() {}
bool IsIPhone() { return false; }
std::string DeviceModel() { return {}; }

}  // namespace PendingServices
