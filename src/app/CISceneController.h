#pragma once
// Runs the title scene, the first scene of every run: starts the long-lived services, shows the
// logo of the current language, makes the quit question the back key's base action, and after a
// second goes on through the terms and the login step to the first playing scene (the world for a
// returning player, the board for one who has not seen the opening or finished the tutorial).
// Lives with the title scene; reached through `_instance`.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class CISceneController : public RegisteredInstance<CISceneController> {
public:
    static constexpr double kTitleWait = 1.0;
    static constexpr double kNextSceneWait = 0.2;

    void Awake() override;
    void Start() override;

    // The login step; it ends by starting LoadNextScene.
    void LoginUI();
    void LogInComplete();
    Routine LoadNextScene();
    // The title's quit question.
    void BackButtonEvent();

    std::vector<Ref<Node>> _logoList;  // one per language, in language-index order; set by the prefab

private:
    Routine TitleTask();
    // Once a run, when the store file could not be read: a popup saying that the file is kept,
    // that this run is not saved and where the file is. The flag turns true at its button; null
    // when there is nothing to tell.
    std::shared_ptr<bool> TellUnreadableStore();
    static inline std::filesystem::path _toldUnreadableStore;
    void SetQuitPromptAsBackAction();
};
