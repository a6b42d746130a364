#pragma once
// A half-line in world space, as cameras cast them through the pointer and colliders answer them.

#include "platform/Math.h"

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};  // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
