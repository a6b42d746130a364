#include "world/SceneScreens.h"

#include "board/PlaySceneUIController.h"
#include "ui/BlurController.h"
#include "world/WorldMainUIController.h"

void SceneScreens::ShowMainUI(bool shown) const {
    if (world)
        world->HideUI(!shown);
    else if (play.screen)
        play.screen->SetOnOffMainUI(shown);
}

void SceneScreens::BlurScene(bool isOn) const {
    if (blur) blur->BlurOnOff(isOn);
}
