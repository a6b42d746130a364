#pragma once
// Drives the scene's ambient light from `_ambientLightColor`, which the layout sets and its
// animation moves. Lives as long as its node.

#include "platform/Behaviour.h"
#include "platform/Math.h"

class AmbientLightController : public Behaviour {
public:
    Color _ambientLightColor{0.6f, 0.6f, 0.62f, 1.0f};

    void Update() override;
};
