#pragma once
// A box in its node's space that ray casts hit (the board's tiles carry one tagged "TileTag").
// Follows its node's transform, rotation and scale included. Lives as a component of its node.

#include "platform/Math.h"
#include "platform/Node.h"

class BoxCollider : public Component {
  public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
};
