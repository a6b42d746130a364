#pragma once
// Shifts one user-interface element by `_offsetY` on the two phone models whose screen has a notch
// the layout must clear ("iPhone10,3" and "iPhone10,6"); on every other device it does nothing.
// Lives with its element; it looks once, before the element's first frame (the layout sets the
// offset after adding it).

#include "platform/Behaviour.h"

class RectTransform;

class iPhoneXUIAlignController : public Behaviour {
public:
    void Start() override;

    float _offsetY = 0;  // set by the layout

private:
    Ref<RectTransform> _localRectTransform;
};
