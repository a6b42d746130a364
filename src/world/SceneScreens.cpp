#include "world/SceneScreens.h"

#include "board/PlaySceneUIController.h"
#include "world/WorldMainUIController.h"

void SceneScreens::ShowMainUI(bool shown) const {
    if (world)
        world->HideUI(!shown);
    else if (play.screen)
        play.screen->SetOnOffMainUI(shown);
}
