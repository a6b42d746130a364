#include "app/CISceneController.h"

#include "data/Enums.h"
#include "data/GameData.h"
#include "app/GameManager.h"
#include "app/TermUIController.h"
#include "localization/LocalizationManager.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"

void CISceneController::Awake() {
    _instance.Set(this);
    Application::targetFrameRate = 60;
    GameManager::GetSharedInstance();
}

void CISceneController::OnDestroy() {
    _instance.Clear(this);
}

void CISceneController::Start() {
    SetQuitPromptAsBackAction();
    auto& localization = LocalizationManager::GetSharedInstance();
    const int language = localization.LanguageToLocalIndex(localization.GetCurrentSystemLanguage());
    for (size_t i = 0; i < _logoList.size(); ++i) {
        if (_logoList[i]) _logoList[i]->SetActive(static_cast<int>(i) == language);
    }
    StartRoutine(TitleTask(), "TitleTask");
}

Routine CISceneController::TitleTask() {
    co_await Wait(kTitleWait);
    if (GameData::GetIsTermAgree()) {
        LoginUI();
        co_return;
    }
    auto* terms = TermUIController::_instance.Get();
    if (!terms) {
        Debug::LogError("CISceneController: the title scene has no terms panel; going on to the login step");
        LoginUI();
        co_return;
    }
    Ref<CISceneController> self(this);
    terms->SetOnUI([self] {
        GameData::SetIsTermAgree(true);
        if (self) self->LoginUI();
    });
}

// The login panel comes with the account screens; until then the title goes on as for a guest.
void CISceneController::LoginUI() {
    Debug::Log("CISceneController: login pending, going on as a guest");
    LogInComplete();
}

void CISceneController::LogInComplete() { StartRoutine(LoadNextScene(), "LoadNextScene"); }

Routine CISceneController::LoadNextScene() {
    co_await Wait(kNextSceneWait);
    const bool returning = GameData::GetIsFirstPlay() && GameData::GetIsPlayTutorialClear();
    GameData::SetNextScene(returning ? Enums::SceneType::WORLD_SCENE : Enums::SceneType::IN_GAME_SCENE);
    SceneManager::LoadScene(static_cast<int>(Enums::SceneType::LOADING_SCENE));
}

void CISceneController::BackButtonEvent() {
    Debug::Log("BackButtonEvent");
    PopupUIController* popup = PopupUIController::_instance.Get();
    if (!popup) return;
    auto& localization = LocalizationManager::GetSharedInstance();
    auto text = [&](std::string_view id) { return localization.GetLocalizedString(id).value_or(""); };
    popup->SetOnPopupUI(
        text("Pop_Quit_Title"), text("Pop_Quit_Text"), text("Button_Yes"), text("Button_No"),
        [] { Application::Quit(); }, [this] { SetQuitPromptAsBackAction(); },
        [this] { SetQuitPromptAsBackAction(); });
}

void CISceneController::SetQuitPromptAsBackAction() {
    auto& backButton = AndroidBackButtonManager::GetSharedInstance();
    backButton.ClearBackButtonEvent();
    backButton.SetBackButtonEvent(AndroidBackButtonManager::VoidCallback::Of(*this, &CISceneController::BackButtonEvent));
}
