#include "app/LoadingSceneManager.h"

#include "data/Enums.h"
#include "data/GameData.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

void LoadingSceneManager::Start() {
    SetLabel();
    const int next = GameData::GetNextSceneIndex();
    const std::string name = SceneManager::NameOf(next);
    if (next == static_cast<int>(Enums::SceneType::LOADING_SCENE) || name.empty()) {
        Debug::LogError("LoadingScene: no scene to open after the loading scene (" + std::to_string(next) +
                        ")");
        return;
    }
    if (!SceneManager::IsSceneBuilt(next)) {
        Debug::LogWarning("LoadingScene: " + name + " is not built yet; staying on the loading scene");
        return;
    }
    _operation = SceneManager::LoadSceneAsync(next);
}

void LoadingSceneManager::Update() {
    if (_dots.Step(Time::deltaTime())) SetLabel();
}

void LoadingSceneManager::SetLabel() {
    _dots.ShowOn(_loadingText.Get());
}
