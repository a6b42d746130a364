#include "platform/services/desktop/DesktopHaptics.h"

#include <string>

#include "platform/Debug.h"

void DesktopHaptics::Prepare() { Debug::Log("Haptics (desktop): prepare"); }

void DesktopHaptics::Impact(HapticImpact style) {
    const char* name = style == HapticImpact::Light ? "light" : style == HapticImpact::Medium ? "medium" : "heavy";
    Debug::Log(std::string("Haptics (desktop): ") + name + " impact");
}
