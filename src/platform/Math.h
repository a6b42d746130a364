#pragma once
// Vector, rotation and colour types of the game, on glm. World space is left-handed: x right, y up,
// z forward; Euler angles are degrees applied in the order z, x, y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Linear RGBA in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA"; white for anything else.
    static Color FromHex(const char* hex);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

Color Lerp(const Color& a, const Color& b, float t);

// An axis-aligned rectangle in screen or canvas units.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y = bottom-left corner
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Rect Intersect(const Rect& o) const;
};

namespace Math {

constexpr float kDegToRad = 0.017453292519943295f;

// Rotation from Euler degrees, applied z first, then x, then y.
Quaternion Euler(const Vector3& degrees);
// Euler degrees (each in [0, 360)) of a rotation, the inverse of Euler.
Vector3 EulerAngles(const Quaternion& rotation);

}  // namespace Math
