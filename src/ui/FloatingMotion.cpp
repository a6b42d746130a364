#include "ui/FloatingMotion.h"

#include <cmath>

#include "platform/Time.h"

void FloatingMotion::Update() {
    // Decoration: on the ambient clock, so a screen left alone comes to rest.
    _phase = std::fmod(_phase + Time::ambientDeltaTime() / period, 1.0f);
    Vector3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, amplitude * std::sin(_phase * 6.2831853f), p.z});
}
