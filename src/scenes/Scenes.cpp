#include "scenes/Scenes.h"

#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "scenes/BoardShowcase.h"
#include "scenes/InGameScene.h"
#include "scenes/LanguageShowcase.h"
#include "scenes/LoadingScene.h"
#include "scenes/PopupShowcase.h"
#include "scenes/Showcase.h"
#include "scenes/TitleScene.h"
#include "scenes/WorldScene.h"
#include "photo/PhotoShowcase.h"
#include "photo/PhotoUIController.h"
#include "story/StoryShowcase.h"

void RegisterScenes(const AppOptions& options) {
    // Once a run, before any capture can be writing one.
    PhotoUIController::RemoveUnfinishedPhotos();
    if (options.bareScenes) {
        int index = 0;
        for (const char* name : {"TitleScene", "WorldScene", "InGameScene", "LoadingScene"})
            SceneManager::AddScene(index++, name, [] {});
        return;
    }
    SceneManager::AddScene(0, "TitleScene", [] {
        // The renderer's test screen and the building catalog's pictures, for developers only.
        if (BoardShowcase::Build(Settings::GetString("showcase"))) return;
        if (Settings::GetBool("showcase")) Showcase::Build();
        else if (Settings::GetString("showcase") == "languages") LanguageShowcase::Build();
        else TitleScene::Build();
        // The message box over the blurred title, for developers only.
        if (Settings::GetString("showcase") == "popup") Node::Create("PopupShowcase").AddComponent<PopupShowcase>();
        // The story's pictures and panels over the title, for developers only.
        if (Settings::GetString("showcase").starts_with("photo")) {
            Node::Create("PhotoShowcase").AddComponent<PhotoShowcase>().which = Settings::GetString("showcase");
        }
        if (Settings::GetString("showcase").starts_with("story-")) {
            Node::Create("StoryShowcase").AddComponent<StoryShowcase>().which = Settings::GetString("showcase");
        }
    });
    SceneManager::AddScene(1, "WorldScene", [] { WorldScene::Build(); });
    SceneManager::AddScene(2, "InGameScene", [] { InGameScene::Build(); });
    SceneManager::AddScene(3, "LoadingScene", [] { LoadingScene::Build(); });
}
