#include "world/CloudRotationController.h"

#include "platform/Time.h"

void CloudRotationController::Awake() {
    const Vector3 euler = transform().localEulerAngles();
    xAxis = euler.x;
    yAxis = euler.y;
}

void CloudRotationController::Update() {
    xAxis += Time::ambientDeltaTime();
    yAxis += Time::ambientDeltaTime();
    transform().SetLocalEulerAngles({xAxis, yAxis, 0});
}
