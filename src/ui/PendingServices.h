#pragma once
// Temporary seams to the localisation manager and the platform services while they are built on
// their own branches: every call the app frame makes into them goes through here, so the merge
// replaces these few bodies with the real calls and then deletes the file.

#include <string>
#include <string_view>

namespace PendingServices {

// The text of a localisation ID in the current language.
std::string LocalizedText(std::string_view id);
// The face for labels whose text the caller sets.
std::string CurrentFont();
// Position of the current language in the language list.
int CurrentLanguageIndex();
// Creates the localisation manager and loads the start-up language.
void StartLocalization();

void LogAnalyticsEvent(std::string_view name);
// Subscribes the push-message handlers for the whole run.
void SubscribePushMessages();
void PrepareHaptics();
bool IsIPhone();
std::string DeviceModel();

}  // namespace PendingServices
