#pragma once
// Hides what stands on the far side of the globe. The globe is drawn first, under everything on
// its face (the renderer sorts by depth per triangle, and flat stones on large faces would lose
// that test), so whatever is behind it must not be drawn at all: each frame every watched
// renderer is switched off while the sphere lies between the camera and the point it tests (its
// node's position, raised by `lift` along its up). Lives as long as the world scene.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Object.h"

class MeshRenderer;

class GlobeOcclusion : public Behaviour {
public:
    struct Watched {
        Ref<MeshRenderer> renderer;
        float lift = 0;
    };
    Ref<Node> _globe;
    float _radius = 1;
    std::vector<Watched> _watched;

    void Watch(MeshRenderer& renderer, float lift) { _watched.push_back({&renderer, lift}); }
    void LateUpdate() override;
};
