#include "scenes/Scenes.h"

#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "scenes/LoadingScene.h"
#include "scenes/Showcase.h"
#include "scenes/TitleScene.h"
#include "scenes/WorldScene.h"

void RegisterScenes() {
    SceneManager::AddScene(0, "TitleScene", [] {
        // The renderer's test screen, for developers only.
        if (Settings::GetBool("showcase")) Showcase::Build();
        else TitleScene::Build();
    });
    // Registered without a builder until their screens are made: the loading scene waits there.
    SceneManager::AddScene(1, "WorldScene", [] { WorldScene::Build(); });
    SceneManager::AddScene(2, "InGameScene", nullptr);
    SceneManager::AddScene(3, "LoadingScene", [] { LoadingScene::Build(); });
}
