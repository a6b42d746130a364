#pragma once
// The calls the play session, the world map and their screens make into screens that later work
// brings: the shop, the collection, the settings, the building
// information and details, the story scenes and the play and treasure tutorials. Each hook carries the
// final name and signature and does nothing (answering a neutral value) until its owner fills it,
// usually in its Awake. Tests fill them to watch what the play session asks for. They live for
// the whole process.

#include <string>

#include "board/BoardHooks.h"
#include "data/Enums.h"
#include "platform/ui/Sprite.h"

struct PlayHooks {
    struct ShopUIController {
        static inline BoardHook<void(Enums::ShopType type)> SetOnUI;
    };
    struct CollectionUIController {
        static inline BoardHook<void()> SetOnUI;
    };
    struct SettingUIController {
        static inline BoardHook<void()> SetOnUI;
    };
    struct BuildingInfoController {
        static inline BoardHook<void()> SetOnUI;
    };
    struct BuildingDetailController {
        static inline BoardHook<void(int countryIndex, int buildingIndex, bool isFromResult)> SetOnUI;
    };
    struct CutSceneUIController {
        static inline BoardHook<void(Enums::CutSceneType type)> SetCutScene;
    };
    struct TutorialUIController {
        static inline BoardHook<void()> SetOnUI;
        static inline BoardHook<void()> NextUI;
        static inline BoardHook<int()> GetStep;
        static inline BoardHook<void()> OnTutorialMove;
    };
    struct TreasureTutorialUIController {
        static inline BoardHook<void(Enums::TreasureTutorialType type)> SetOnUI;
    };

    // Empties every hook (tests, between cases).
    static void ResetAll();
};
