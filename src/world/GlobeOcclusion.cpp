#include "world/GlobeOcclusion.h"

#include "platform/Camera.h"
#include "platform/MeshRenderer.h"

namespace {

// Whether the segment from `eye` to `point` passes through the sphere.
bool Blocked(const Vector3& eye, const Vector3& point, const Vector3& centre, float radius) {
    const Vector3 d = point - eye;
    const float length = glm::length(d);
    if (length < 1e-5f) return false;
    const Vector3 dir = d / length;
    const Vector3 oc = eye - centre;
    const float b = glm::dot(oc, dir);
    const float c = glm::dot(oc, oc) - radius * radius;
    const float disc = b * b - c;
    if (disc <= 0) return false;
    const float t = -b - std::sqrt(disc);
    return t > 0 && t < length - 1e-3f;
}

}  // namespace

void GlobeOcclusion::LateUpdate() {
    Camera* camera = Camera::main();
    if (!camera || !_globe) return;
    const Vector3 eye = camera->transform().position();
    const Vector3 centre = _globe->transform.position();
    for (const Watched& w : _watched) {
        MeshRenderer* renderer = w.renderer.Get();
        if (!renderer) continue;
        const Transform& t = renderer->transform();
        const Vector3 point = t.position() + t.up() * w.lift;
        renderer->SetEnabled(!Blocked(eye, point, centre, _radius));
    }
}
