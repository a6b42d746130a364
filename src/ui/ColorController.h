#pragma once
// Keeps a material's "_TintColor" at a fixed colour every frame, against anything that recolours
// the shared material. Lives with its node.

#include "platform/Behaviour.h"
#include "platform/Material.h"

class ColorController : public Behaviour {
public:
    void Update() override;

    Color _baseColor = Color::White();
    MaterialPtr _material;  // set by the layout
};
