#include "app/LogInUIController.h"

#include "app/RestoreConfirmation.h"
#include "audio/AudioManager.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "ui/PopupUIController.h"
#include "ui/SystemLoadingUIController.h"

namespace {
std::string Say(std::string_view id) {
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or("");
}
}  // namespace

void LogInUIController::Start() {
    if (_logo) _logo->SetActive(SceneManager::GetActiveSceneName() != "TitleScene");
    if (_appleButton) {
        _appleButton->node().SetActive(false);
        _appleButton->AddListener([this] { SocialLoginButtonCallback(); });
    }
    if (_googleButton) {
        _googleButton->node().SetActive(true);
        _googleButton->AddListener([this] { SocialLoginButtonCallback(); });
    }
    if (_guestButton) _guestButton->AddListener([this] { GuestButtonCallback(); });
    if (!IsPanelShown()) CloseImmediate();
}

void LogInUIController::SetOnUI(std::function<void()> onLogInComplete) {
    _onLogInComplete = std::move(onLogInComplete);
    SetOnPanel(false);
}

void LogInUIController::CloseUI() {
    AudioManager::GetSharedInstance().PlaySimpleSound(PopupUIController::kPopupCloseSound);
    ClosePanel();
}

void LogInUIController::GuestButtonCallback() {
    AudioManager::GetSharedInstance().PlaySimpleSound(PopupUIController::kButtonTouchSound);
    PopupUIController* popup = PopupUIController::_instance.Get();
    if (!popup) return;
    Ref<LogInUIController> self(this);
    popup->SetOnPopupUI(
        Say("Login_Title"), Say("Login_Text"), Say("Login_Guest"), Say("Login_Google"),
        [self] {
            if (!self) return;
            Debug::Log("Login Guest");
            GameData::SetLogInType(Enums::LogInType::Guest);
            self->Complete();
        },
        [self] {
            if (self) self->SocialLoginButtonCallback();
        },
        {});
}

void LogInUIController::SocialLoginButtonCallback() {
    Debug::Log("SocialLoginButtonCallback");
    AudioManager::GetSharedInstance().PlaySimpleSound(PopupUIController::kButtonTouchSound);
    if (auto* loading = SystemLoadingUIController::_instance.Get()) loading->SetOnUI();
    Ref<LogInUIController> self(this);
    Services::Social().Authenticate([self](bool success) {
        if (!self) return;
        if (!success) {
            CloseSystemLoading();
            ShowNoticePopup();
            return;
        }
        Debug::Log("Authenticate success");
        GameData::SetLogInType(Enums::LogInType::SocialLogIn);
        GameData::LoadGameDataFromServer(
            Constants::_gameDataServerUrl(), Constants::_gameDataServerAppKey(),
            [self](std::vector<std::uint8_t> bytes) {
                if (self) self->OnRecordFetched(std::move(bytes));
            },
            [self](bool noRecord) {
                if (self) self->OnFetchFailed(noRecord);
            });
    });
}

void LogInUIController::OnRecordFetched(std::vector<std::uint8_t> bytes) {
    // The sign-in is complete: from now on this session's saves are the account's backup.
    GameData::SetUserId(Services::Social().userId());
    CloseSystemLoading();
    Ref<LogInUIController> self(this);
    auto done = [self] {
        CloseSystemLoading();
        if (self) self->Complete();
    };
    // The fetch has already checked the record, so the question is always asked.
    if (!RestoreConfirmation::Show(std::move(bytes), done, done)) done();
}

void LogInUIController::OnFetchFailed(bool noRecord) {
    Debug::Log(std::string("Data Error : ") + (noRecord ? "True" : "False"));
    if (noRecord) {
        // The device's progress becomes the account's first backup.
        GameData::SetUserId(Services::Social().userId());
        GameData::SaveData(true);
        CloseSystemLoading();
        Complete();
        return;
    }
    CloseSystemLoading();
    GameData::SetLogInType(Enums::LogInType::None);
    // A sign-in whose backup was never read must not store this device's progress over it.
    Services::Social().SignOut();
    ShowNoticePopup();
}

void LogInUIController::Complete() {
    auto complete = std::move(_onLogInComplete);
    _onLogInComplete = nullptr;
    if (complete) complete();
    CloseUI();
}

void LogInUIController::ShowNoticePopup(std::function<void()> ok) {
    PopupUIController* popup = PopupUIController::_instance.Get();
    if (!popup) {
        if (ok) ok();
        return;
    }
    const bool iPhone = Services::Device().platform() == PlatformKind::IPhone;
    popup->SetOnPopupUI(Say("Pop_Notice_Title"), Say(iPhone ? "Pop_Notice_Text1" : "Pop_Notice_Text2"),
                        Say("Button_Ok"), std::move(ok));
}

void LogInUIController::CloseSystemLoading() {
    if (auto* loading = SystemLoadingUIController::_instance.Get()) loading->CloseUI();
}
