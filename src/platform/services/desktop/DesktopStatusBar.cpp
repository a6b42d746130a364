#include "platform/services/desktop/DesktopStatusBar.h"

#include <string>

#include "platform/Debug.h"

void DesktopStatusBar::SetVisible(bool visible) {
    Debug::Log(std::string("StatusBar (desktop): ") + (visible ? "shown" : "hidden"));
}

void DesktopStatusBar::SetBarStyle(int style) {
    Debug::Log("StatusBar (desktop): bar style " + std::to_string(style));
}
