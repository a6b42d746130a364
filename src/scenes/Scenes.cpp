#include "scenes/Scenes.h"

#include "platform/SceneManager.h"

void RegisterScenes() {
    SceneManager::AddScene(0, "TitleScene", [] {});
    SceneManager::AddScene(1, "WorldScene", [] {});
    SceneManager::AddScene(2, "InGameScene", [] {});
    SceneManager::AddScene(3, "LoadingScene", [] {});
}
