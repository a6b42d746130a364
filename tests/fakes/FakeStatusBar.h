#pragma once
// The status-bar plugin for tests: keeps the last state set and every call in order
// ("SetVisible 1", "SetBarStyle 1"). Lives while installed in Services.

#include <string>
#include <vector>

#include "platform/services/IStatusBar.h"

class FakeStatusBar : public IStatusBar {
public:
    void SetVisible(bool visible) override {
        _visible = visible;
        _calls.push_back(std::string("SetVisible ") + (visible ? "1" : "0"));
    }
    void SetBarStyle(int style) override {
        _style = style;
        _calls.push_back("SetBarStyle " + std::to_string(style));
    }

    bool isVisible() const { return _visible; }
    int barStyle() const { return _style; }
    const std::vector<std::string>& calls() const { return _calls; }

private:
    bool _visible = false;
    int _style = 0;
    std::vector<std::string> _calls;
};
