#pragma once
// The blur of the scene behind an open panel: switching it on ramps the main camera's blur up
// from sharp, one iteration every 0.01 s, to its full six; switching it off drops it at once and
// disables the effect on the next frame. One per scene; callers use `_instance`.

#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class Blur;

class BlurController : public RegisteredInstance<BlurController> {
public:

    void Update() override;

    void BlurOnOff(bool isOn);
    bool isBlurComplete() const { return _isBlurComplete; }

private:
    Ref<Blur> _blur;
    float _blurTimer = 0;
    bool _isBlurOn = false;
    bool _isBlurOff = false;
    bool _isBlurComplete = false;
};
