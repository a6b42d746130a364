#pragma once
// The desktop has no haptic engine: each call writes one log line and does nothing, as the phone
// plugins do on the Android build. Lives while installed in Services.

#include "platform/services/IHaptics.h"

class DesktopHaptics : public IHaptics {
public:
    void Prepare() override;
    void Impact(HapticImpact style) override;
};
