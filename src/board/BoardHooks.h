#pragma once
// The calls the board makes into screens and services that are built after it: the play screen,
// the building encyclopedia, the treasure manager, the play session's flags and
// the item effects. Each hook carries the name and signature of the call it stands for and does
// nothing (answering false / 0) until its owner fills it, usually in its Awake:
//
//   BoardHooks::PlaySceneUIController::SetBuildingInfoButtonState.fn = [](int tier) { ... };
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
    struct PlaySceneUIController {
        static inline BoardHook<void(int tier)> SetBuildingInfoButtonState;
        static inline BoardHook<void(Enums::ItemType type, bool isInteractable)> SetItemButtonInteractable;
    };
    struct BuildingInfoController {
        static inline BoardHook<void(int tier)> FindNewBuilding;
    };
    struct TreasureManager {
        static inline BoardHook<bool()> GetIsTreasure;
        static inline BoardHook<bool()> GetIsClear;
        static inline BoardHook<bool()> GetIsCollection;
        static inline BoardHook<int()> GetSelectedCountry;
        static inline BoardHook<int()> GetSelectedTier;
    };
    struct PlaySceneManager {
        static inline BoardHook<void(bool isQuizMode)> SetIsQuizMode;
        static inline BoardHook<void(bool isInputEnable)> SetOnOffInput;
    };
    struct TutorialUIController {
        static inline BoardHook<int()> GetIndex;
    };
    struct EffectManager {
        static inline BoardHook<void()> PlayUndoEffect;
        static inline BoardHook<void(Vector3 position)> PlayClearLowTierEffect;
    };

    // Empties every hook (tests, between cases).
    static void ResetAll();
};
