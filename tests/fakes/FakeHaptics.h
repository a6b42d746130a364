#pragma once
// The haptics plugin for tests: counts prepares and keeps every impact in order. Lives while
// installed in Services.

#include <vector>

#include "platform/services/IHaptics.h"

class FakeHaptics : public IHaptics {
public:
    void Prepare() override { ++_prepares; }
    void Impact(HapticImpact style) override { _impacts.push_back(style); }

    int prepareCount() const { return _prepares; }
    const std::vector<HapticImpact>& impacts() const { return _impacts; }
    void Clear() { _impacts.clear(); }

private:
    int _prepares = 0;
    std::vector<HapticImpact> _impacts;
};
