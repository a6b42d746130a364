#pragma once
// The phone's haptic feedback plugin. Where the platform has none, calls do nothing. Installed in
// Services for the whole run.

enum class HapticImpact { Light, Medium, Heavy };

class IHaptics {
public:
    virtual ~IHaptics() = default;

    // Wakes the haptic engine so the first pulse is not late; called once at start-up.
    virtual void Prepare() = 0;
    virtual void Impact(HapticImpact style) = 0;
};
