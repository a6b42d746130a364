#include "world/EarthSpinScript.h"

#include "platform/Time.h"

void EarthSpinScript::Update() {
    const float degrees = speed * Time::ambientDeltaTime();
    // At rest nothing turns: a round trip through the world rotation would still creep by a bit.
    if (degrees == 0.0f) return;
    const Quaternion turn = glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0));
    transform().SetRotation(glm::normalize(turn * transform().rotation()));
}
