#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/World.h"

Node* RaycastHit::node() const {
    return collider ? &collider->node() : nullptr;
}

bool Physics::Intersects(const BoxCollider& box, const Ray& ray, float& distance) {
    Matrix4 toLocal = box.transform().worldToLocalMatrix();
    Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1.0f));
    Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0.0f));
    Vector3 lo = box.center - box.size * 0.5f, hi = box.center + box.size * 0.5f;
    float t0 = 0.0f, t1 = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-9f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float a = (lo[axis] - o[axis]) / d[axis], b = (hi[axis] - o[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    // t is in the local parameter, which is the world one since d came from the same ray.
    Vector3 localHit = o + d * t0;
    Vector3 worldHit = Vector3(box.transform().localToWorldMatrix() * Vector4(localHit, 1.0f));
    distance = glm::length(worldHit - ray.origin);
    return true;
}

namespace {
void Cast(Node& node, const Ray& ray, float maxDistance, std::string_view tag, RaycastHit& best,
          bool& found) {
    if (!node.activeInHierarchy() || node.IsDestroyPending()) return;
    if (tag.empty() || node.tag == tag) {
        for (auto* box : node.GetComponents<BoxCollider>()) {
            float d = 0;
            if (!box->enabled() || !Physics::Intersects(*box, ray, d) || d > maxDistance) continue;
            if (!found || d < best.distance) {
                best = {ray.GetPoint(d), d, box};
                found = true;
            }
        }
    }
    for (size_t i = 0; i < node.childCount(); ++i) Cast(node.GetChild(i), ray, maxDistance, tag, best, found);
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::string_view tag) {
    bool found = false;
    RaycastHit best;
    for (const auto& root : World::Get().roots()) Cast(*root, ray, maxDistance, tag, best, found);
    if (found) hit = best;
    return found;
}
