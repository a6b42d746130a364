#pragma once
// The screens around a panel that either scene may hold (the collection's, the album's): the
// world's main screen in the world scene, the game's objects in the in-game scene, and Agnes and
// the scene's blur in both. The scene that builds the panel hands them in; weak handles, so a panel that outlives one
// finds nothing rather than a dangling object.

#include "board/PlayContext.h"
#include "platform/Object.h"

class AgnesUIController;
class BlurController;
class WorldMainUIController;

struct SceneScreens {
    Ref<WorldMainUIController> world;
    PlayContext play;
    Ref<AgnesUIController> agnes;
    Ref<BlurController> blur;

    bool InWorld() const { return static_cast<bool>(world); }
    bool InGame() const { return static_cast<bool>(play.screen); }
    // The world's or the board's main screen, put away while a panel covers it (`shown` false).
    void ShowMainUI(bool shown) const;
    // The scene behind a panel blurred (or sharp again), when the scene has its blur.
    void BlurScene(bool isOn) const;
};
