#pragma once
// Endless, seamless motions the treasure panels' prefabs give their pictures: turning rays and a
// soft pulse. Built on value tweens so a loop never jumps back to its start. Stateless.

#include <cmath>

#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace TreasureMotion {

// One full turn every `seconds`, clockwise on screen.
inline void Spin(Node& node, float seconds) {
    Tween::Value(node, 0, 1, seconds, [target = Ref<Node>(node)](float t) {
        if (target) target->transform.SetLocalEulerAngles({0, 0, -360.0f * t});
    }).Loops(-1);
}

// Scale breathing between 1 and 1 + `amount` once every `seconds`, starting after `delay`.
inline void Pulse(Node& node, float amount, float seconds, float delay = 0) {
    Tween::Value(node, 0, 1, seconds,
                 [target = Ref<Node>(node), amount](float t) {
                     const float s = 1.0f + amount * 0.5f * (1.0f - std::cos(t * 6.2831853f));
                     if (target) target->transform.SetLocalScale(Vector3(s, s, 1));
                 })
        .Delay(delay)
        .Loops(-1);
}

}  // namespace TreasureMotion
