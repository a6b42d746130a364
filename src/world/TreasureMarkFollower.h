#pragma once
// Keeps a treasure mark of the world screen over its country on the turning globe: each frame it
// places the mark at the country's point on the screen, and fades it out while the country is on
// the far side of the globe. Lives as long as its mark.

#include "platform/Behaviour.h"
#include "platform/Object.h"

class CanvasGroup;

class TreasureMarkFollower : public Behaviour {
public:
    Ref<Node> _country;   // a node on the globe's surface, +z outwards
    Ref<Node> _globe;     // the globe's centre
    Ref<CanvasGroup> _group;
    float _lift = 0.35f;  // how far above the ground the mark points
    // A notice the mark must not slide under (the treasure banner): the mark stays below its lower
    // edge while it is shown.
    Ref<Node> _keepBelow;
    float _gap = 10.0f;

    void LateUpdate() override;
};
