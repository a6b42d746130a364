#pragma once
// Ray casts against the box colliders of active nodes: the nearest hit along the ray, optionally
// only colliders whose node has a given tag.

#include <limits>
#include <string_view>

#include "platform/Ray.h"

class BoxCollider;
class Node;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    float distance = 0;
    BoxCollider* collider = nullptr;
    Node* node() const;
};

class Physics {
  public:
    // True and the nearest hit within maxDistance; `tag` empty = any collider.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::string_view tag = {});
    // The distance along the ray to one collider, if it is hit in front of the origin.
    static bool Intersects(const BoxCollider& box, const Ray& ray, float& distance);
};
