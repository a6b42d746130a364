#include "board/InGamePauseUIController.h"

#include "audio/AudioManager.h"
#include "board/PlayBoardController.h"
#include "board/PlayHooks.h"
#include "board/PlaySceneManager.h"
#include "board/PlaySceneUIController.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"

namespace {

void PlaySound(std::string_view path) { AudioManager::GetSharedInstance().PlaySimpleSound(path); }
void TouchSound() { PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH"); }

std::string Localized(std::string_view id) {
    if (!LocalizationManager::HasInstance()) return std::string(id);
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or(std::string(id));
}

using Callback = AndroidBackButtonManager::VoidCallback;

}  // namespace

void InGamePauseUIController::Awake() { _instance = this; }

void InGamePauseUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void InGamePauseUIController::Start() {
    if (Camera* camera = Camera::main()) _blur = camera->node().GetComponent<Blur>();
    if (_closeButton) _closeButton->AddListener([this] {
        TouchSound();
        CloseUI();
    });
    if (_settingButton) _settingButton->AddListener([] {
        TouchSound();
        PlayHooks::SettingUIController::SetOnUI();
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
    if (PlaySceneUIController::_instance) PlaySceneUIController::_instance->SetOnOffMainUI(false);
    if (Blur* blur = _blur.Get()) {
        blur->iterations = 0;
        blur->SetEnabled(true);
    }
    _isBlurOn = true;
    _isBlurOnComplete = false;
    _isBlurOff = false;
    _blurTimer = 0;
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &InGamePauseUIController::BackButtonEvent));
}

void InGamePauseUIController::SetHideUI(bool isHide) {
    node().SetActive(!isHide);
}

void InGamePauseUIController::CloseUI() {
    ClosePanel();
    if (PlaySceneUIController::_instance) PlaySceneUIController::_instance->SetOnOffMainUI(true);
    _isBlurOn = false;
    _isBlurOff = true;
    _isBlurOffComplete = false;
    _blurTimer = 0;
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &InGamePauseUIController::BackButtonEvent));
}

void InGamePauseUIController::Update() {
    Blur* blur = _blur.Get();
    if (!blur) return;
    if (_isBlurOn && !_isBlurOnComplete) {
        _blurTimer += Time::deltaTime();
        if (_blurTimer >= kBlurStepSeconds) {
            _blurTimer = 0;
            blur->iterations += 1;
            if (blur->iterations > kBlurIterations - 1) {
                blur->iterations = kBlurIterations;
                _isBlurOnComplete = true;
            }
        }
    }
    if (_isBlurOff && !_isBlurOffComplete) {
        _blurTimer += Time::deltaTime();
        if (_blurTimer >= kBlurStepSeconds) {
            _blurTimer = 0;
            blur->iterations = std::max(0, blur->iterations - 1);
            if (blur->iterations == 0) {
                blur->SetEnabled(false);
                _isBlurOffComplete = true;
                _isBlurOff = false;
            }
        }
    }
}

int InGamePauseUIController::BlurIterations() const { return _blur ? _blur->iterations : 0; }

bool InGamePauseUIController::IsBlurEnabled() const { return _blur && _blur->enabled(); }

void InGamePauseUIController::RestartButtonEvent() {
    TouchSound();
    PopupUIController* popup = PopupUIController::_instance;
    if (!popup) return;
    popup->SetOnPopupUI(
        Localized("Pop_Caution_Title"), Localized("Pop_Caution_Restart"), Localized("Button_Yes"),
        Localized("Button_No"),
        [this] {
            CloseUI();
            GameData::ClearPrevData();
            GameData::SaveData(false);
            if (PlayBoardController::_instance) PlayBoardController::_instance->RegenerateBoard();
            if (PlaySceneManager::_instance) PlaySceneManager::_instance->RegenerateGame();
        },
        [] {}, [] {});
}

void InGamePauseUIController::GoToMainButtonEvent() {
    TouchSound();
    PopupUIController* popup = PopupUIController::_instance;
    if (!popup) return;
    popup->SetOnPopupUI(
        Localized("Pop_Exit_Title"), Localized("Pop_Exit_Text"), Localized("Button_Yes"), Localized("Button_No"),
        [] {
            GameData::ClearPrevData();
            GameData::SaveData(false);
            GameData::SetNextScene(Enums::SceneType::WORLD_SCENE);
            SceneManager::LoadScene(static_cast<int>(Enums::SceneType::LOADING_SCENE));
        },
        [] {}, [] {});
}
