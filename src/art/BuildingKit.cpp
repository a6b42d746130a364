#include "art/BuildingKit.h"

#include <cmath>

namespace Kit {

namespace {
constexpr float kSqrt2 = 1.41421356f;
}

void Box(MeshBuilder& b, Vector3 base, Vector3 size, const Color& sides, const Color& top) {
    b.Box(base + Vector3(0, size.y * 0.5f, 0), size, sides, top);
}

void Gable(MeshBuilder& b, Vector3 base, Vector3 size, const Color& roof, const Color& gable) {
    b.Wedge(base + Vector3(0, size.y * 0.5f, 0), size, roof, gable);
}

void GableAlongZ(MeshBuilder& b, Vector3 base, Vector3 size, const Color& roof, const Color& gable) {
    b.PushTransform(MeshBuilder::TRS(base, {0, 90, 0}));
    b.Wedge({0, size.y * 0.5f, 0}, {size.z, size.y, size.x}, roof, gable);
    b.PopTransform();
}

void Hip(MeshBuilder& b, Vector3 base, float sx, float sz, float h, float topFraction, const Color& c) {
    b.PushTransform(MeshBuilder::TRS(base, {0, 0, 0}, {sx, 1, sz}));
    const float r = kSqrt2 * 0.5f;
    b.Frustum({0, 0, 0}, r, r * topFraction, h, 4, c, c);
    b.PopTransform();
}

void Pyramid(MeshBuilder& b, Vector3 base, float side, float h, const Color& c) {
    b.Frustum(base, side * kSqrt2 * 0.5f, 0.0f, h, 4, c, c);
}

void Cyl(MeshBuilder& b, Vector3 base, float r, float h, const Color& c, int segments) {
    b.Cylinder(base, r, h, segments, c);
}

void Frustum(MeshBuilder& b, Vector3 base, float r0, float r1, float h, const Color& c, int segments) {
    b.Frustum(base, r0, r1, h, segments, c, c);
}

void Cone(MeshBuilder& b, Vector3 base, float r, float h, const Color& c, int segments) {
    b.Cone(base, r, h, segments, c);
}

void Dome(MeshBuilder& b, Vector3 base, float r, const Color& c, int segments) {
    b.Dome(base, r, segments, 3, c);
}

void Onion(MeshBuilder& b, Vector3 base, float r, const Color& c) {
    b.Frustum(base, r * 0.75f, r, r * 0.45f, 8, c, c);
    b.Frustum(base + Vector3(0, r * 0.45f, 0), r, r * 0.55f, r * 0.45f, 8, c, c);
    b.Cone(base + Vector3(0, r * 0.9f, 0), r * 0.55f, r * 0.9f, 8, c);
}

void Ball(MeshBuilder& b, Vector3 centre, float r, const Color& c) {
    b.Icosphere(centre, r, 0, c);
}

void WindowsFront(MeshBuilder& b, float y, float zFace, float x0, float x1, int n, float w, float h,
                  const Color& c) {
    for (int i = 0; i < n; ++i) {
        const float t = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
        b.Box({x0 + (x1 - x0) * t, y + h * 0.5f, zFace - 0.005f}, {w, h, 0.02f}, c);
    }
}

void WindowsSide(MeshBuilder& b, float y, float xFace, float z0, float z1, int n, float w, float h,
                 const Color& c) {
    for (int i = 0; i < n; ++i) {
        const float t = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
        b.Box({xFace - 0.005f, y + h * 0.5f, z0 + (z1 - z0) * t}, {0.02f, h, w}, c);
    }
}

void Columns(MeshBuilder& b, float y, Vector2 from, Vector2 to, int n, float r, float h, const Color& c) {
    for (int i = 0; i < n; ++i) {
        const float t = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
        const Vector2 p = from + (to - from) * t;
        b.Cylinder({p.x, y, p.y}, r, h, 5, c);
    }
}

void Battlements(MeshBuilder& b, Vector3 centre, float sx, float sz, float y, const Color& c, int perSide) {
    const float m = std::min(sx, sz) / static_cast<float>(perSide * 2);
    for (int i = 0; i < perSide; ++i) {
        const float t = perSide == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(perSide - 1);
        const float x = centre.x - sx * 0.5f + m * 0.5f + (sx - m) * t;
        const float z = centre.z - sz * 0.5f + m * 0.5f + (sz - m) * t;
        b.Box({x, y + m * 0.5f, centre.z - sz * 0.5f + m * 0.5f}, {m, m, m}, c);
        b.Box({x, y + m * 0.5f, centre.z + sz * 0.5f - m * 0.5f}, {m, m, m}, c);
        if (i > 0 && i < perSide - 1) {
            b.Box({centre.x - sx * 0.5f + m * 0.5f, y + m * 0.5f, z}, {m, m, m}, c);
            b.Box({centre.x + sx * 0.5f - m * 0.5f, y + m * 0.5f, z}, {m, m, m}, c);
        }
    }
}

void Eave(MeshBuilder& b, Vector3 base, float side, float h, const Color& c) {
    const float r = side * kSqrt2 * 0.5f;
    b.Frustum(base, r, r * 0.55f, h, 4, c, c);
    // Lifted corner tips.
    for (int i = 0; i < 4; ++i) {
        const float a = 1.5707963f * (static_cast<float>(i) + 0.5f);
        const Vector3 tip = base + Vector3(std::cos(a) * r * 1.02f, h * 0.35f, std::sin(a) * r * 1.02f);
        b.Cone(tip, side * 0.05f, h * 0.9f, 3, c);
    }
}

void Ground(MeshBuilder& b, float sx, float sz, const Color& c, float h) {
    Box(b, {0, 0, 0}, {sx, h, sz}, c);
}

void Flag(MeshBuilder& b, Vector3 base, float h, const Color& cloth) {
    b.Box(base + Vector3(0, h * 0.5f, 0), {0.015f, h, 0.015f}, C("#8A8A8A"));
    b.Box(base + Vector3(0.06f, h * 0.85f, 0), {0.11f, 0.07f, 0.01f}, cloth);
}

}  // namespace Kit
