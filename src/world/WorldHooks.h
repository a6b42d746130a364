#pragma once
// The calls the world scene makes into screens that are built after it: the encyclopedia, the
// collections, the photo album, the settings, the shop, the treasure tutorial and the loading
// overlay. Each hook does nothing until its screen fills it (in its Awake); tests fill them to
// watch what the world asks for. They live for the whole process.

#include <functional>

#include "data/Enums.h"

struct WorldHooks {
    struct ShopUIController {
        static inline std::function<void(Enums::ShopType type)> SetOnUI;
    };
    struct CollectionUIController {
        static inline std::function<void()> SetOnUI;
    };
    struct PhotoUIController {
        static inline std::function<void()> SetOnUI;
    };
    struct SettingUIController {
        static inline std::function<void()> SetOnUI;
    };
    struct BuildingInfoController {
        static inline std::function<void()> SetOnUI;
    };
    struct TreasureTutorialUIController {
        static inline std::function<void(Enums::TreasureTutorialType type)> SetOnUI;
    };

    // Runs a hook when it is filled.
    template <class Hook, class... Args>
    static void Call(const Hook& hook, Args&&... args) {
        if (hook) hook(std::forward<Args>(args)...);
    }
    // Empties every hook (tests, between cases).
    static void ResetAll();
};
