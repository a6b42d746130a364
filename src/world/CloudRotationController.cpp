#include "world/CloudRotationController.h"

#include "platform/Time.h"

void CloudRotationController::Awake() {
    const Vector3 euler = transform().localEulerAngles();
    xAxis = euler.x;
    yAxis = euler.y;
}

void CloudRotationController::Update() {
    xAxis += Time::deltaTime();
    yAxis += Time::deltaTime();
    transform().SetLocalEulerAngles({xAxis, yAxis, 0});
}
