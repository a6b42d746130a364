#include "scenes/LoadingScene.h"

#include "app/LoadingSceneManager.h"
#include "app/LoadingUIPrefab.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

void LoadingScene::Build() {
    Node& screen = UiKit::InterfaceScene("LoadingScreen");
    Text& label = LoadingUIPrefab::Screen(screen);
    screen.AddComponent<LoadingSceneManager>()._loadingText = &label;
}
