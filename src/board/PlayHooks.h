#pragma once
// The calls the play session, the world map and their screens make into screens that are still to
// be built: the settings. Each hook carries the name and signature of its call and does nothing
// (answering a neutral value) until its screen fills it in its Awake; a screen that exists is
// called through its `_instance` instead. Tests fill them to watch what the play session asks for.
// They live for the whole process.

#include <string>

#include "board/BoardHooks.h"
#include "data/Enums.h"
#include "platform/ui/Sprite.h"

struct PlayHooks {
    struct SettingUIController {
        static inline BoardHook<void()> SetOnUI;
    };

    // Empties every hook (tests, between cases).
    static void ResetAll();
};
