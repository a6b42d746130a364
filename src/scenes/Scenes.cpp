#include "scenes/Scenes.h"

#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "scenes/Showcase.h"

void RegisterScenes() {
    SceneManager::AddScene(0, "TitleScene", [] {
        // The renderer's test screen, for developers only.
        if (Settings::GetBool("showcase")) Showcase::Build();
    });
    SceneManager::AddScene(1, "WorldScene", [] {});
    SceneManager::AddScene(2, "InGameScene", [] {});
    SceneManager::AddScene(3, "LoadingScene", [] {});
}
