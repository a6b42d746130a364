#pragma once
// The scenery controller of a scene: owns the firework display that celebrates a built landmark
// (each child of the firework object carries a particle effect) and the scenery pieces the layout
// hands it. One per scene, registered in `_instance` while the scene is loaded.

#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class Light;

class BackgroundManager : public RegisteredInstance<BackgroundManager> {
public:

    Ref<Node> _fireworkObj;
    // Scenery of the layout, not driven by code.
    Ref<Node> _baseCubeObj;
    Ref<Light> _dirLight;
    Ref<Node> _postProcess;


    // Shows the fireworks and starts every child's effect.
    void SetOnFirework();
    // Stops every child's effect; the object stays shown.
    void SetOffFireWork();
};
