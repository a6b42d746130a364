#pragma once
// A gentle up-and-down float of a node (a balloon, an emblem on a loading screen), as an extra
// offset on its layout position. Lives with its node.

#include "platform/Behaviour.h"

class FloatingMotion : public Behaviour {
public:
    void Update() override;

    float amplitude = 12.0f;  // canvas units
    float period = 2.4f;      // seconds

private:
    float _phase = 0;
};
