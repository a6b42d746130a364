#pragma once
// The phone's status-bar plugin (shown on tall iPhone screens). Installed in Services for the
// whole run.

class IStatusBar {
public:
    virtual ~IStatusBar() = default;

    virtual void SetVisible(bool visible) = 0;
    // The platform's bar style number (1: light content).
    virtual void SetBarStyle(int style) = 0;
};
