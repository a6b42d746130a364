#pragma once
// The template of the calls into screens that are still to be built: each hook carries the name
// and signature of the call it stands for and does nothing (answering a neutral value) until its
// screen fills it; a screen that exists is called through its `_instance` instead.

#include <functional>
#include <string_view>
#include <type_traits>

#include "data/Enums.h"
#include "platform/Math.h"

template <class Signature>
class BoardHook;

template <class R, class... Args>
class BoardHook<R(Args...)> {
  public:
    std::function<R(Args...)> fn;

    R operator()(Args... args) const {
        if (fn) return fn(args...);
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

struct BoardHooks {
    // Empties every hook (tests, between cases).
    static void ResetAll();
};
