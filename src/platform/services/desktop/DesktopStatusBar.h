#pragma once
// The desktop window has no status bar: each call writes one log line and does nothing. Lives
// while installed in Services.

#include "platform/services/IStatusBar.h"

class DesktopStatusBar : public IStatusBar {
public:
    void SetVisible(bool visible) override;
    void SetBarStyle(int style) override;
};
