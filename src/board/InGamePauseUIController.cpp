#include "board/InGamePauseUIController.h"

#include "app/SettingUIController.h"
#include "audio/AudioManager.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "board/PlaySceneUIController.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <cmath>
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"

namespace {

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}
void TouchSound() {
    PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
}

std::string Localized(std::string_view id) {
    if (!LocalizationManager::HasInstance()) return std::string(id);
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or(std::string(id));
}

using Callback = AndroidBackButtonManager::VoidCallback;

}  // namespace

void InGamePauseUIController::Start() {
    if (Camera* camera = Camera::main()) _blur = camera->node().GetComponent<Blur>();
    if (_closeButton)
        _closeButton->AddListener([this] {
            TouchSound();
            CloseUI();
        });
    if (_settingButton)
        _settingButton->AddListener([] {
            TouchSound();
            if (auto* settings = SettingUIController::_instance.Get()) settings->SetOnUI();
        });
    if (_restartButton) _restartButton->AddListener([this] { RestartButtonEvent(); });
    if (_goToMainButton) _goToMainButton->AddListener([this] { GoToMainButtonEvent(); });
    CloseOnStart();
}

void InGamePauseUIController::SetOnUI() {
    SetOnPanel(true);
    PlaySound("Sounds/SFX/UI_popup");
    if (_closeButtonRect && Services::Device().platform() == PlatformKind::IPhone) {
        if (Constants::GetScreenRatio() < 0.47f) {
            _closeButtonRect->anchoredPosition = {-64, -108};
            Services::StatusBar().SetBarStyle(1);
            Services::StatusBar().SetVisible(true);
        } else {
            _closeButtonRect->anchoredPosition = {-64, -67};
        }
    }
    if (auto* screen = _play.screen.Get()) screen->SetOnOffMainUI(false);
    if (Blur* blur = _blur.Get()) blur->iterations = 0;
    _isBlurOn = true;
    _isBlurOnComplete = false;
    _isBlurOff = false;
    StartBlurRamp(true);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &InGamePauseUIController::BackButtonEvent));
}

void InGamePauseUIController::SetHideUI(bool isHide) {
    node().SetActive(!isHide);
}

void InGamePauseUIController::CloseUI() {
    ClosePanel();
    if (auto* screen = _play.screen.Get()) screen->SetOnOffMainUI(true);
    _isBlurOn = false;
    _isBlurOff = true;
    _isBlurOffComplete = false;
    StartBlurRamp(false);
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &InGamePauseUIController::BackButtonEvent));
}

void InGamePauseUIController::StartBlurRamp(bool isOn) {
    Blur* blur = _blur.Get();
    if (!blur) return;
    // The ramp outlives the panel, which goes inactive once it has closed: it runs on the node
    // above the camera (the camera's own tweens are its moves).
    Node& owner = blur->node().parent() ? *blur->node().parent() : blur->node();
    Tween::Kill(owner);
    const int from = blur->iterations;
    const int to = isOn ? kBlurIterations : 0;
    if (isOn) blur->SetEnabled(true);
    Ref<Blur> target(blur);
    const float seconds = kBlurStepSeconds * static_cast<float>(std::abs(to - from));
    auto finish = [this, target, isOn] {
        if (isOn)
            _isBlurOnComplete = true;
        else
            _isBlurOffComplete = true;
        if (!isOn && target) target->SetEnabled(false);
    };
    if (seconds <= 0) {
        finish();
        return;
    }
    // One iteration per 0.1 s step.
    Tween::Value(owner, static_cast<float>(from), static_cast<float>(to), seconds,
                 [target, from, to](float v) {
                     if (!target) return;
                     const int steps =
                         static_cast<int>(std::floor(std::abs(v - static_cast<float>(from)) + 1e-3f));
                     target->iterations = from + (to > from ? steps : -steps);
                 })
        .OnComplete(finish);
}

int InGamePauseUIController::BlurIterations() const {
    return _blur ? _blur->iterations : 0;
}

bool InGamePauseUIController::IsBlurEnabled() const {
    return _blur && _blur->enabled();
}

void InGamePauseUIController::RestartButtonEvent() {
    TouchSound();
    PopupUIController* popup = PopupUIController::_instance.Get();
    if (!popup) return;
    popup->SetOnPopupUI(
        Localized("Pop_Caution_Title"), Localized("Pop_Caution_Restart"), Localized("Button_Yes"),
        Localized("Button_No"),
        [this] {
            CloseUI();
            GameData::ClearPrevData();
            GameData::SaveData(false);
            if (auto* board = _play.board.Get()) board->RegenerateBoard();
            if (auto* session = _play.session.Get()) session->RegenerateGame();
        },
        [] {}, [] {});
}

void InGamePauseUIController::GoToMainButtonEvent() {
    TouchSound();
    PopupUIController* popup = PopupUIController::_instance.Get();
    if (!popup) return;
    popup->SetOnPopupUI(
        Localized("Pop_Exit_Title"), Localized("Pop_Exit_Text"), Localized("Button_Yes"),
        Localized("Button_No"),
        [] {
            GameData::ClearPrevData();
            GameData::SaveData(false);
            GameData::SetNextScene(Enums::SceneType::WORLD_SCENE);
            SceneManager::LoadScene(static_cast<int>(Enums::SceneType::LOADING_SCENE));
        },
        [] {}, [] {});
}
