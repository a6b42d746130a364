#include "app/SettingUIController.h"

#include <cstdio>

#include "app/LanguageSelectUIController.h"
#include "app/LoadingUIController.h"
#include "audio/AudioManager.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "data/PlayerStatistics.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/BlurController.h"
#include "ui/PopupUIController.h"
#include "ui/SystemLoadingUIController.h"

namespace {

constexpr const char* kTouchSound = "Sounds/New_Sound/UI_BUTTON_TOUCH";
constexpr float kDimmedLabel = 0.4f;

void TouchSound() { AudioManager::GetSharedInstance().PlaySimpleSound(kTouchSound); }

std::string Localized(std::string_view id) {
    if (!LocalizationManager::HasInstance()) return std::string(id);
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or(std::string(id));
}

void SetActive(const Ref<Node>& node, bool on) {
    if (node) node->SetActive(on);
}

Text* LabelOf(const Ref<Node>& tab) {
    if (!tab) return nullptr;
    Node* label = tab->Find("Text");
    return label ? label->GetComponent<Text>() : nullptr;
}

using Callback = AndroidBackButtonManager::VoidCallback;

}  // namespace

void SettingUIController::Awake() {
    // The backup's fetch for the account just signed in; tests put a stand-in here.
    _loadGameDataFromServer = [](OnRecord record, OnFailure failure) {
        GameData::LoadGameDataFromServer(Constants::_gameDataServerUrl(), Constants::_gameDataServerAppKey(),
                                         std::move(record), std::move(failure));
    };
}

void SettingUIController::Start() {
    WireButtons();
    AudioManager& audio = AudioManager::GetSharedInstance();
    ShowSwitch(_bgmButton, !audio.IsBgmMute());
    ShowSwitch(_sfxButton, !audio.IsSfxMute());
    // The haptic switch shows the stored choice too, so it never reads the opposite of what it does.
    ShowSwitch(_hapticButton, GameData::GetIsHaptick());
    if (Text* version = _versionText.Get()) version->SetText("Ver " + Services::Device().appVersion());
    SetTapUI(static_cast<int>(_type));
    CloseOnStart();
}

void SettingUIController::WireButtons() {
    if (_isWired) return;
    _isWired = true;
    auto wire = [](const Ref<Button>& button, std::function<void()> action) {
        if (button) button->AddListener(std::move(action));
    };
    wire(_closeButton, [this] {
        TouchSound();
        CloseUI();
    });
    for (int i = 0; i < kTabCount; ++i) {
        wire(_tabButton[static_cast<size_t>(i)], [this, i] {
            TouchSound();
            if (i == static_cast<int>(Enums::SettingType::Language)) {
                LanguageTabEvent();
                return;
            }
            _type = static_cast<Enums::SettingType>(i);
            SetTapUI(i);
        });
    }
    wire(_bgmButton, [this] { MusicButtonEvent(); });
    wire(_sfxButton, [this] { SoundButtonEvent(); });
    wire(_hapticButton, [this] { HapticButtonEvent(); });
    wire(_helpButton, [this] { HelpButtonEvent(); });
    wire(_logInButton, [this] {
        TouchSound();
        LogInButtonEvent();
    });
    wire(_deleteAccountButton, [this] {
        TouchSound();
        DeleteAccountButtonEvent();
    });
    wire(_deleteConfirmButton, [this] {
        TouchSound();
        DeleteAccountConfirmEvent();
    });
    wire(_deleteCancelButton, [this] {
        TouchSound();
        CloseDeleteAccount();
    });
    if (InputField* field = _deletePassword.Get()) {
        field->_onSubmit = [this] { DeleteAccountConfirmEvent(); };
        field->_onCancel = [this] { CloseDeleteAccount(); };
    }
    wire(_creditButton, [this] {
        TouchSound();
        if (_openCredits) _openCredits();
    });
}

void SettingUIController::SetOnUI() {
    SetOnPanel(true);
    if (Services::Device().platform() == PlatformKind::IPhone && _closeButtonRect) {
        if (Constants::GetScreenRatio() < 0.47f) {
            _closeButtonRect->anchoredPosition = {70, -108};
            Services::StatusBar().SetVisible(true);
            Services::StatusBar().SetBarStyle(1);
        } else {
            _closeButtonRect->anchoredPosition = {70, -67};
        }
    }
    if (_opener.hide) _opener.hide();
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &SettingUIController::BackButtonEvent));
}

void SettingUIController::CloseUI() {
    CloseDeleteAccount();
    ClosePanel();
    if (_opener.show) _opener.show();
    AudioManager::GetSharedInstance().PlaySimpleSound(PopupUIController::kPopupCloseSound);
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &SettingUIController::BackButtonEvent));
}

void SettingUIController::SetTapUI(int index) {
    Debug::Log("Setting SetTapUI : " + std::to_string(index));
    for (int j = 0; j < kTabCount; ++j) {
        const auto k = static_cast<size_t>(j);
        SetActive(_tapObject[k], j == index);
        SetActive(_buttotSelectObject[k], j == index);
        if (Text* label = LabelOf(_buttonObject[k])) label->color = Color(1, 1, 1, j == index ? 1.0f : kDimmedLabel);
    }
    if (index == static_cast<int>(Enums::SettingType::Social)) {
        const bool signedIn =
            GameData::GetLogInType() == Enums::LogInType::SocialLogIn && Services::Social().isAuthenticated();
        ShowLogInButton(!signedIn);
    }
}

void SettingUIController::LanguageTabEvent() {
    _type = Enums::SettingType::Language;
    for (int j = 0; j < kTabCount; ++j) {
        const auto k = static_cast<size_t>(j);
        SetActive(_tapObject[k], false);
        SetActive(_buttotSelectObject[k], false);
        if (Text* label = LabelOf(_buttonObject[k])) label->color = Color(1, 1, 1, kDimmedLabel);
    }
    constexpr size_t kLanguage = static_cast<size_t>(Enums::SettingType::Language);
    if (Text* label = LabelOf(_buttonObject[kLanguage])) {
        label->color = Color(1, 1, 1, 1);
        if (auto* rect = label->node().GetComponent<RectTransform>())
            rect->sizeDelta.x = label->preferredWidth();
    }
    SetActive(_buttotSelectObject[kLanguage], true);
    if (auto* list = LanguageSelectUIController::_instance.Get()) list->SetOnUI();
}

void SettingUIController::ShowSwitch(const Ref<Button>& button, bool isOn) {
    if (!button) return;
    if (Node* on = button->node().Find("On")) on->SetActive(isOn);
    if (Node* off = button->node().Find("Off")) off->SetActive(!isOn);
}

void SettingUIController::MusicButtonEvent() {
    AudioManager& audio = AudioManager::GetSharedInstance();
    audio.SetMute(!audio.IsBgmMute());
    TouchSound();
    ShowSwitch(_bgmButton, !audio.IsBgmMute());
}

void SettingUIController::SoundButtonEvent() {
    AudioManager& audio = AudioManager::GetSharedInstance();
    audio.SetSfxMute(!audio.IsSfxMute());
    TouchSound();
    ShowSwitch(_sfxButton, !audio.IsSfxMute());
}

void SettingUIController::HapticButtonEvent() {
    const bool isOn = !GameData::GetIsHaptick();
    GameData::SetIsHaptick(isOn);
    if (isOn) Services::Haptics().Impact(HapticImpact::Heavy);
    ShowSwitch(_hapticButton, isOn);
}

std::string SettingUIController::EscapeURL(std::string_view text) {
    // As the phone runtime's form encoder, whose "+" for a blank is then written as %20: a literal
    // "+" is already %2B, so only blanks change.
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else if (byte == ' ') {
            out += "%20";
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += hex;
        }
    }
    return out;
}

std::string SettingUIController::SupportMailURL() {
    IDevice& device = Services::Device();
    const std::string body = "\n\n\n\n==========\nDevice Model : " + device.deviceModel() +
                             "\n\nDevice OS : " + device.operatingSystem() +
                             "\n\nApp Version : Ver " + device.appVersion() + "\n==========";
    return "mailto:" + Settings::GetString("supportMail") + "?subject=" + EscapeURL(kMailSubject) +
           "&body=" + EscapeURL(body);
}

void SettingUIController::HelpButtonEvent() {
    TouchSound();
    // Without a mail program the device logs why and the settings stay as they were.
    Services::Device().OpenURL(SupportMailURL());
}

void SettingUIController::ShowLogInButton(bool isShown) {
    if (_logInButton) _logInButton->node().SetActive(isShown);
    SetActive(_signedInObject, !isShown);
    if (_deleteAccountButton) _deleteAccountButton->node().SetActive(!isShown);
    if (isShown) CloseDeleteAccount();
}

void SettingUIController::DeleteAccountButtonEvent() {
    Debug::Log("DeleteAccountButtonEvent");
    SetActive(_deletePanel, true);
    if (_deleteMessage) _deleteMessage->text.clear();
    if (InputField* field = _deletePassword.Get()) {
        field->SetText("");
        field->Focus();
    }
}

void SettingUIController::CloseDeleteAccount() {
    if (InputField* field = _deletePassword.Get()) {
        field->SetText("");  // the password stays no longer than the card
        field->Unfocus();
    }
    SetActive(_deletePanel, false);
}

void SettingUIController::DeleteAccountConfirmEvent() {
    InputField* field = _deletePassword.Get();
    if (!field || field->GetText().empty()) {
        if (_deleteMessage) _deleteMessage->text = Localized("Account_Delete_WrongPassword");
        return;
    }
    auto* popup = PopupUIController::_instance.Get();
    if (!popup) return;
    field->Unfocus();
    Ref<SettingUIController> self(this);
    popup->SetOnPopupUI(
        Localized("Account_Delete"), Localized("Account_Delete_Confirm"), Localized("Button_Yes"),
        Localized("Button_No"),
        [self] {
            if (!self || !self->_deletePassword) return;
            std::string password = self->_deletePassword->GetText();
            self->_deletePassword->SetText("");
            self->SendDeletion(std::move(password));
        },
        [] {}, [] {});
}

void SettingUIController::SendDeletion(std::string password) {
    Debug::Log("Account deletion requested");
    if (auto* overlay = SystemLoadingUIController::_instance.Get()) overlay->SetOnUI();
    Ref<SettingUIController> self(this);
    Services::Social().DeleteAccount(password, [self](ISocialAccount::Deletion result, int retryAfter) {
        if (self) self->DeletionAnswered(result, retryAfter);
    });
}

void SettingUIController::DeletionAnswered(ISocialAccount::Deletion result, int retryAfterSeconds) {
    using Deletion = ISocialAccount::Deletion;
    CloseSystemLoading();
    switch (result) {
        case Deletion::Deleted:
            // The server holds nothing of the account now; the device goes on as a guest's.
            Debug::Log("Account deleted");
            GameData::SetLogInType(Enums::LogInType::Guest);
            GameData::SetUserId("");
            ShowLogInButton(true);
            ShowOneButtonPopup("Account_Delete", "Account_Delete_Done");
            return;
        case Deletion::SessionEnded:
            ShowLogInButton(true);
            ShowOneButtonPopup("Account_Delete", "Account_Delete_SessionEnded");
            return;
        case Deletion::WrongPassword:
            if (_deleteMessage) _deleteMessage->text = Localized("Account_Delete_WrongPassword");
            return;
        case Deletion::Limited:
            Debug::Log("Account deletion limited; the server asks to wait " + std::to_string(retryAfterSeconds) + " s");
            if (_deleteMessage) _deleteMessage->text = Localized("Account_Delete_Limited");
            return;
        default:
            if (_deleteMessage) _deleteMessage->text = Localized("Account_Delete_Failed");
            return;
    }
}

void SettingUIController::ShowOneButtonPopup(std::string_view titleId, std::string_view textId) {
    auto* popup = PopupUIController::_instance.Get();
    if (!popup) return;
    popup->SetOnPopupUI(Localized(titleId), Localized(textId), Localized("Button_Ok"), [] {});
}

void SettingUIController::LogInButtonEvent() {
    Debug::Log("LogInButtonEvent");
    if (auto* overlay = SystemLoadingUIController::_instance.Get()) overlay->SetOnUI();
    const Enums::LogInType previous = GameData::GetLogInType();
    Ref<SettingUIController> self(this);
    Services::Social().Authenticate([self, previous](bool success) {
        SettingUIController* settings = self.Get();
        if (!settings) return;
        if (!success) {
            Debug::Log("Fail");
            settings->CloseSystemLoading();
            GameData::SetLogInType(Enums::LogInType::Guest);
            settings->ShowNotice();
            return;
        }
        Debug::Log("success");
        settings->_loadBytes.reset();
        settings->_loadGameDataFromServer(
            [self](std::vector<std::uint8_t> bytes) {
                if (self) self->OnBackupRecord(std::move(bytes));
            },
            [self, previous](bool isNoData) {
                if (self) self->OnBackupFailure(isNoData, previous);
            });
    });
}

void SettingUIController::OnBackupRecord(std::vector<std::uint8_t> bytes) {
    // The confirmation names the record's last country, so a record that cannot be read is a
    // failed request rather than a question the game cannot answer.
    PlayerStatistics record;
    std::string error;
    if (!GameData::ByteArrayToObject(bytes, record, error)) {
        Debug::LogError("LoadGameDataFromServer: the backup is not a progress record (" + error + ")");
        OnBackupFailure(false, GameData::GetLogInType());
        return;
    }
    Debug::Log("LoadGameDataFromServer Success");
    CloseSystemLoading();
    GameData::SetLogInType(Enums::LogInType::SocialLogIn);
    // The sign-in is complete: from now on this session's saves are the account's backup.
    GameData::SetUserId(Services::Social().userId());
    ShowLogInButton(false);
    _loadBytes = std::move(bytes);
    ShowRestoreConfirmation(static_cast<int>(record._clearCountry));
}

void SettingUIController::OnBackupFailure(bool isNoData, Enums::LogInType previous) {
    Debug::Log("LoadGameDataFromServer Fail");
    Debug::Log(std::string("Data Error : ") + (isNoData ? "True" : "False"));
    if (isNoData) {
        // Signed in first, so that the save below is the account's first backup.
        GameData::SetLogInType(Enums::LogInType::SocialLogIn);
        GameData::SetUserId(Services::Social().userId());
        GameData::SaveData(true);
        CloseSystemLoading();
        ShowLogInButton(false);
        return;
    }
    CloseSystemLoading();
    GameData::SetLogInType(previous);
    // A sign-in whose backup was never read must not store this device's progress over it.
    Services::Social().SignOut();
    ShowLogInButton(true);
    ShowNotice();
}

void SettingUIController::ShowRestoreConfirmation(int clearCountry) {
    auto* popup = PopupUIController::_instance.Get();
    if (!popup) return;
    std::string country = "None";
    if (clearCountry >= 0 && clearCountry <= 6) {
        country = Localized("Country_" + std::to_string(clearCountry));
    } else if (clearCountry != -1) {
        country = Localized("Country_7");
    }
    const std::string text = Localized("Pop_Caution_Data") + "\n" + Localized("Pop_Restore_Data_Info") + "\n" + country;
    Ref<SettingUIController> self(this);
    popup->SetOnPopupUI(
        Localized("Pop_Caution_Title"), text, Localized("Button_Yes"), Localized("Button_No"),
        [self] {
            if (self) self->RestoreAnswer(true);
        },
        [self] {
            if (self) self->RestoreAnswer(false);
        },
        [self] {
            if (self) self->RestoreAnswer(false);
        });
}

void SettingUIController::RestoreAnswer(bool isYes) {
    if (!_loadBytes) return;
    std::vector<std::uint8_t> bytes = std::move(*_loadBytes);
    _loadBytes.reset();
    if (!isYes) {
        Debug::Log("No OverwriteData");
        CloseUI();
        GameData::ClearPrevData();
        return;
    }
    if (!GameData::OverwriteData(bytes)) {
        // OverwriteData kept the progress and logged why; the player stays where they were.
        CloseUI();
        return;
    }
    CloseUI();
    GameData::ClearPrevData();
    if (auto* loading = LoadingUIController::_instance.Get()) loading->SetOnUI();
    GameData::SetNextScene(Enums::SceneType::WORLD_SCENE);
    SceneManager::LoadScene(static_cast<int>(Enums::SceneType::LOADING_SCENE));
}

void SettingUIController::CloseSystemLoading() {
    if (auto* overlay = SystemLoadingUIController::_instance.Get()) overlay->CloseUI();
}

void SettingUIController::ShowNotice() {
    auto* popup = PopupUIController::_instance.Get();
    if (!popup) return;
    const bool iPhone = Services::Device().platform() == PlatformKind::IPhone;
    popup->SetOnPopupUI(Localized("Pop_Notice_Title"), Localized(iPhone ? "Pop_Notice_Text1" : "Pop_Notice_Text2"),
                        Localized("Button_Ok"), [] {});
}
