#pragma once
// Turns a cloud layer slowly about its local x and y axes, one degree per second each, from where
// the layout placed it, on the ambient clock (it comes to rest with an idle window). Lives as long
// as its node.

#include "platform/Behaviour.h"

class CloudRotationController : public Behaviour {
public:
    float xAxis = 0;
    float yAxis = 0;

    void Awake() override;
    void Update() override;
};
