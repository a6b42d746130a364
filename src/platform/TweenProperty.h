#pragma once
// Tweens of one property of an object, for the files that define Tween's shortcuts: Tween.cpp for
// nodes, the user interface's own file for its widgets (the engine's core knows none of them).

#include <type_traits>

#include "platform/Math.h"
#include "platform/Tween.h"

namespace tween_detail {
template <class V>
V Mix(const V& a, const V& b, float k) {
    return a * (1.0f - k) + b * k;
}

// A tweened value in the tween's four floats and back.
template <class V>
Vector4 Pack(const V& v) {
    if constexpr (std::is_same_v<V, float>) return Vector4(v, 0, 0, 0);
    else if constexpr (std::is_same_v<V, Vector2>) return Vector4(v, 0, 0);
    else if constexpr (std::is_same_v<V, Vector3>) return Vector4(v, 0);
    else return Vector4(v.r, v.g, v.b, v.a);
}
template <class V>
V Unpack(const Vector4& p) {
    if constexpr (std::is_same_v<V, float>) return p.x;
    else if constexpr (std::is_same_v<V, Vector2>) return Vector2(p);
    else if constexpr (std::is_same_v<V, Vector3>) return Vector3(p);
    else return V(p.x, p.y, p.z, p.w);
}
}  // namespace tween_detail

// A tween of one property of `target`: `Get` reads it when the tween begins, `Set` writes the
// value between that start and `to`. Both go through the handle, so a dead target ends the tween.
// They are capture-free lambdas (the axis travels in the tween), made here from their types.
template <class T, class V, class Get, class Set>
Tween& Tween::Property(Node& owner, T& target, V to, float duration, Ease ease, Get, Set, int axis) {
    Read read = [](Tween& t) {
        auto* obj = static_cast<T*>(t.Target());
        if (!obj) return false;
        t._from = tween_detail::Pack<V>(Get{}(*obj, t._axis));
        return true;
    };
    Write write = [](Tween& t, float k) {
        if (auto* obj = static_cast<T*>(t.Target())) {
            const V a = tween_detail::Unpack<V>(t._from), b = tween_detail::Unpack<V>(t._to);
            if constexpr (std::is_same_v<V, ::Color>)
                Set{}(*obj, ::Lerp(a, b, k), t._axis);
            else
                Set{}(*obj, tween_detail::Mix(a, b, k), t._axis);
        }
    };
    Tween& tween = Make(owner, duration, ease, &target, read, write);
    tween._to = tween_detail::Pack<V>(to);
    tween._axis = axis;
    return tween;
}
