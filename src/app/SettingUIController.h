#pragma once
// The settings panel, opened from the world screen and from the in-game pause panel. Four tabs:
// the sound and haptic switches with the support mail and the version; the language list; the
// sign-in with its backup restore; and the makers with the credits. It hides its opener's
// interface while open and gives it back on close. One per world and in-game scene, reached
// through `_instance` while the scene is loaded; built by its prefab and told by its scene what
// the opener hides and how the credits open.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Enums.h"
#include "platform/SceneInstance.h"
#include "platform/services/ISocialAccount.h"
#include "ui/PanelController.h"

class Button;
class InputField;
class RectTransform;
class Text;

class SettingUIController : public RegisteredInstance<SettingUIController, PanelController> {
  public:
    static constexpr int kTabCount = 4;
    static constexpr const char* kMailSubject = "Rovaro 2019";


    static SettingUIController& Create(Node& parent);

    void Awake() override;
    void Start() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent() { CloseUI(); }
    void SetTapUI(int index);
    void LogInButtonEvent();
    // "Delete account": the password card; its button asks once more, then sends the deletion.
    void DeleteAccountButtonEvent();
    void DeleteAccountConfirmEvent();
    void CloseDeleteAccount();

    // The text percent-encoded as UTF-8 for a URL, a blank as %20 (never "+", which a mail
    // program would keep as a plus sign).
    static std::string EscapeURL(std::string_view text);
    // The support mail's address with its subject and the device block as the body.
    static std::string SupportMailURL();

    // What each button does.
    void LanguageTabEvent();
    void MusicButtonEvent();
    void SoundButtonEvent();
    void HapticButtonEvent();
    void HelpButtonEvent();

    Enums::SettingType type() const { return _type; }
    bool hasLoadBytes() const { return _loadBytes.has_value(); }

    // Set by the prefab, per tab in tab order.
    std::array<Ref<Node>, kTabCount> _buttonObject{}, _buttotSelectObject{}, _tapObject{};
    std::array<Ref<Button>, kTabCount> _tabButton{};
    Ref<Button> _closeButton, _bgmButton, _sfxButton, _hapticButton, _helpButton, _logInButton, _creditButton;
    Ref<RectTransform> _closeButtonRect;
    Ref<Text> _versionText;
    Ref<Node> _signedInObject;  // shown on the Social tab in place of the sign-in button
    // The account's deletion: its button beside the signed-in row, and the card that asks for the
    // password.
    Ref<Button> _deleteAccountButton, _deleteConfirmButton, _deleteCancelButton;
    Ref<Node> _deletePanel;
    Ref<InputField> _deletePassword;
    Ref<Text> _deleteMessage;

    // Set by the scene: what the opener hides while the settings are open, and the credits.
    struct Opener {
        std::function<void()> hide, show;
    };
    Opener _opener;
    std::function<void()> _openCredits;

    // The backup fetch of a signed-in account: a record's bytes, or failure (true: the server has
    // none; false: the request failed). Tests replace it.
    using OnRecord = std::function<void(std::vector<std::uint8_t>)>;
    using OnFailure = std::function<void(bool isNoData)>;
    std::function<void(OnRecord, OnFailure)> _loadGameDataFromServer;

  private:
    void WireButtons();
    void ShowSwitch(const Ref<Button>& button, bool isOn);
    void ShowLogInButton(bool isShown);
    void OnBackupRecord(std::vector<std::uint8_t> bytes);
    void OnBackupFailure(bool isNoData, Enums::LogInType previous);
    void ShowRestoreConfirmation(int clearCountry);
    void RestoreAnswer(bool isYes);
    void CloseSystemLoading();
    void ShowNotice();
    void SendDeletion(std::string password);
    void DeletionAnswered(ISocialAccount::Deletion result, int retryAfterSeconds);
    void ShowOneButtonPopup(std::string_view titleId, std::string_view textId);

    Enums::SettingType _type = Enums::SettingType::Setting;
    std::optional<std::vector<std::uint8_t>> _loadBytes;
    bool _isWired = false;
};
