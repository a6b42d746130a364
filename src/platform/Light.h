#pragma once
// A directional light: shines along its node's forward (+z) with a colour and an intensity. The
// renderer uses the first enabled one on an active node (the sun); with none it lights from a
// default direction. Lives as a component of its node.

#include "platform/Math.h"
#include "platform/Node.h"

class Light : public Component {
  public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    // With the default ambient colour a face turned to the sun comes out at about its own colour;
    // more washes the pastels out.
    float intensity = 0.55f;

    Vector3 direction() const { return glm::normalize(transform().forward()); }
};
