#include "board/NoMoreMoveUIController.h"

#include "audio/AudioManager.h"
#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneUIController.h"
#include "board/ResultUIController.h"
#include "data/GameData.h"
#include "platform/Debug.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

constexpr float kSwipeDistance = 50.0f;
constexpr float kCameraSeconds = 0.5f;

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

using Callback = AndroidBackButtonManager::VoidCallback;

}  // namespace

void NoMoreMoveUIController::SetPlayContext(const PlayContext& play) {
    _play = play;
    if (auto* board = _play.board.Get()) board->AddListener(*this);
}

void NoMoreMoveUIController::OnDestroy() {
    if (auto* board = _play.board.Get()) board->RemoveListener(*this);
}

void NoMoreMoveUIController::CameraToPlay() {
    if (auto* camera = _play.camera.Get()) camera->PlayGameCameraAction(kCameraSeconds);
}

void NoMoreMoveUIController::ShowMainUI(bool isOn) {
    if (auto* screen = _play.screen.Get()) screen->SetOnOffMainUI(isOn);
}

void NoMoreMoveUIController::Start() {
    if (_shopButton)
        _shopButton->AddListener([this] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            CloseUI();
            CameraToPlay();
            ShowMainUI(true);
        });
    if (_returnToGameButton)
        _returnToGameButton->AddListener([this] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            CloseUI();
        });
    CloseOnStart();
}

void NoMoreMoveUIController::SetOnUI(bool isEndGame) {
    SetOnPanel(false);
    PlaySound("Sounds/New_Sound/CANT_MOVE");
    if (auto* camera = _play.camera.Get()) camera->PlayNoMoreMoveCameraAction(kCameraSeconds);
    ShowMainUI(false);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &NoMoreMoveUIController::BackButtonEvent));
    Services::Haptics().Impact(HapticImpact::Heavy);
    _isSwipeStart = false;
    if (isEndGame)
        EndGame();
    else
        _isInputEnable = true;
}

void NoMoreMoveUIController::PointerDown(Vector2 position) {
    if (!_isInputEnable) return;
    _startPos = _oldPos = Vector3(position, 0);
    _isSwipeStart = true;
}

void NoMoreMoveUIController::PointerUp() {
    _isSwipeStart = false;
}

void NoMoreMoveUIController::OnDrag(Vector2 position) {
    if (!_isInputEnable || !_isSwipeStart) return;
    const Vector3 pointer(position, 0);
    const Vector3 d = pointer - _oldPos;
    _oldPos = pointer;
    if (glm::distance(_startPos, pointer) > kSwipeDistance && d.x != 0 && d.y != 0) EndGame();
}

void NoMoreMoveUIController::CloseUI() {
    ClosePanel();
    _isInputEnable = false;
    ShowMainUI(true);
    CameraToPlay();
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &NoMoreMoveUIController::BackButtonEvent));
}

void NoMoreMoveUIController::EndGame() {
    Debug::Log("EndGame");
    _isInputEnable = false;
    _isSwipeStart = false;
    CameraToPlay();
    GameData::ClearPrevData();
    if (auto* result = _play.result.Get())
        result->SetOnUI(
            GameData::GetSelectedCountryIndex() > GameData::GetClearCountryIndex() ? 2 : 1);
    CloseImmediate();
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &NoMoreMoveUIController::BackButtonEvent));
}
