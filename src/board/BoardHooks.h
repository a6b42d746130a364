#pragma once
// The calls the board makes into screens that are still to be built: the treasure's screens. Each hook carries the name and signature of the call it stands for and
// does nothing (answering false / 0) until its screen fills it in its Awake; a screen that exists
// is called through its `_instance` instead.
//
//   BoardHooks::QuizUIController::SetOnUI.fn = [](bool isTutorial) { ... };
//
// Tests fill them to watch what the board asks for. They live for the whole process.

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
    struct TreasureTutorialUIController {
        static inline BoardHook<void(Enums::TreasureTutorialType type)> SetOnUI;
    };
    struct FoundTreasureUIController {
        static inline BoardHook<void(bool isCollection)> SetOnUI;
    };
    struct QuizUIController {
        static inline BoardHook<void(bool isTutorial)> SetOnUI;
    };

    // Empties every hook (tests, between cases).
    static void ResetAll();
};
