#pragma once
// Spins its node about the world's up axis at `speed` degrees per second of the ambient clock
// (decoration: it comes to rest with an idle window). Lives as long as its node.

#include "platform/Behaviour.h"

class EarthSpinScript : public Behaviour {
public:
    float speed = 10.0f;

    void Update() override;
};
