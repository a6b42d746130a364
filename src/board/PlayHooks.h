#pragma once
// The holder of the calls the play session and the world map once made into screens still to be
// built. Every screen now exists and is called through its `_instance`, so no hook is left; the
// holder stays only until the callers of ResetAll drop it.

#include <string>

#include "board/BoardHooks.h"
#include "data/Enums.h"
#include "platform/ui/Sprite.h"

struct PlayHooks {
    // Empties every hook (tests, between cases).
    static void ResetAll();
};
