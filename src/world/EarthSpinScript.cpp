#include "world/EarthSpinScript.h"

#include "platform/Time.h"

void EarthSpinScript::Update() {
    const Quaternion turn = glm::angleAxis(glm::radians(speed * Time::deltaTime()), Vector3(0, 1, 0));
    transform().SetRotation(glm::normalize(turn * transform().rotation()));
}
