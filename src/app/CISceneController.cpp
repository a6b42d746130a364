#include "app/CISceneController.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "data/Enums.h"
#include "data/GameData.h"
#include "app/GameManager.h"
#include "app/LogInUIController.h"
#include "app/TermUIController.h"
#include "localization/LocalizationManager.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/services/PlatformText.h"
#include "platform/services/Services.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"

namespace {
const char* LogInTypeName(Enums::LogInType type) {
    switch (type) {
        case Enums::LogInType::SocialLogIn: return "SocialLogIn";
        case Enums::LogInType::Guest: return "Guest";
        default: return "None";
    }
}
}  // namespace

void CISceneController::Awake() {
    Application::targetFrameRate = 60;
    GameManager::GetSharedInstance();
    // The platform's own windows (the desktop sign-in) speak the player's language too.
    PlatformText::Install(
        [](std::string_view id) -> std::optional<std::string> {
            if (!LocalizationManager::HasInstance()) return std::nullopt;
            return LocalizationManager::GetSharedInstance().GetLocalizedString(id);
        },
        [] { return LocalizationManager::HasInstance() ? LocalizationManager::GetSharedInstance().GetCurrentFont() : ""; });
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
    if (const auto told = TellUnreadableStore()) {
        while (!*told) co_await NextFrame();
    }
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

std::shared_ptr<bool> CISceneController::TellUnreadableStore() {
    const std::filesystem::path file = Preferences::UnreadableFile();
    if (file.empty() || file == _toldUnreadableStore) return nullptr;
    PopupUIController* popup = PopupUIController::_instance.Get();
    if (!popup || !LocalizationManager::HasInstance()) return nullptr;
    _toldUnreadableStore = file;
    auto& localization = LocalizationManager::GetSharedInstance();
    auto say = [&](std::string_view id) { return localization.GetLocalizedString(id).value_or(std::string(id)); };
    std::string text = say("Prefs_Unreadable_Text");
    if (const auto star = text.find('*'); star != std::string::npos) text.replace(star, 1, file.string());
    auto read = std::make_shared<bool>(false);
    popup->SetOnPopupUI(say("Prefs_Unreadable_Title"), text, say("Button_Ok"), [read] { *read = true; });
    return read;
}

void CISceneController::LoginUI() {
    const Enums::LogInType type = GameData::GetLogInType();
    ISocialAccount& social = Services::Social();
    Debug::Log(std::string("LoginUI : ") + LogInTypeName(type));
    Debug::Log(std::string("IsAuthenticated : ") + (social.isAuthenticated() ? "True" : "False"));
    if (type == Enums::LogInType::None) {
        if (LogInUIController* login = LogInUIController::_instance.Get()) {
            login->SetOnUI([self = Ref<CISceneController>(this)] {
                if (self) self->LogInComplete();
            });
        } else {
            LogInComplete();
        }
        return;
    }
    if (type == Enums::LogInType::Guest || social.isAuthenticated()) {
        LogInComplete();
        return;
    }
    social.Authenticate([self = Ref<CISceneController>(this)](bool success) {
        if (!self) return;
        if (!success) {
            Debug::Log("Authentication fail");
            GameData::SetLogInType(Enums::LogInType::None);
            LogInUIController::ShowNoticePopup([self] {
                if (self) self->LoginUI();
            });
            return;
        }
        Debug::Log("Authentication successful");
        GameData::SetUserId(Services::Social().userId());
        self->LogInComplete();
    });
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
