#include "scenes/Scenes.h"

#include "platform/SceneManager.h"
#include "scenes/LoadingScene.h"
#include "scenes/TitleScene.h"

void RegisterScenes() {
    SceneManager::AddScene(0, "TitleScene", [] { TitleScene::Build(); });
    // Registered without a builder until their screens are made: the loading scene waits there.
    SceneManager::AddScene(1, "WorldScene", nullptr);
    SceneManager::AddScene(2, "InGameScene", nullptr);
    SceneManager::AddScene(3, "LoadingScene", [] { LoadingScene::Build(); });
}
