#include "world/CreditUIController.h"

#include "app/SettingUIController.h"
#include "audio/AudioManager.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneUIController.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"
#include "world/WorldMainUIController.h"
#include "world/WorldManager.h"

namespace {

// What the credits do to the screens around them: the world's interface and camera, or the play
// screen's and its camera.
bool InWorldScene() { return SceneManager::GetActiveSceneName() == "WorldScene"; }
bool InPlayScene() { return SceneManager::GetActiveSceneName() == "InGameScene"; }
void HideSceneInterface(const PlayContext& play) {
    if (InPlayScene()) {
        if (auto* screen = play.screen.Get()) screen->SetOnOffMainUI(false);
        if (auto* camera = play.camera.Get()) camera->PlayCreditCameraAction(1.0f);
        return;
    }
    if (!InWorldScene()) return;
    if (WorldMainUIController::_instance) {
        WorldMainUIController::_instance->HideUI(true);
        WorldMainUIController::_instance->SetOnOffCountryName(false);
    }
    if (WorldManager::_instance) WorldManager::_instance->WorldCreditCameraAction();
}
void ShowSceneInterface(const PlayContext& play) {
    if (InPlayScene()) {
        if (auto* screen = play.screen.Get()) screen->SetOnOffMainUI(true);
        if (auto* camera = play.camera.Get()) camera->PlayGameCameraAction(1.0f);
        return;
    }
    if (!InWorldScene()) return;
    if (WorldManager::_instance) WorldManager::_instance->WorldStartCameraAction(1.0f, Ease::InOutQuad);
    if (WorldMainUIController::_instance) {
        WorldMainUIController::_instance->HideUI(false);
        WorldMainUIController::_instance->SetOnOffCountryName(true);
    }
}
// The credits take the settings' place while they run, and give it back only if they took it.
bool _isSettingsClosedByCredits = false;
void SetSettingsOpen(SettingUIController* settings, bool isOpen) {
    if (!settings) return;
    if (!isOpen && settings->IsPanelShown()) {
        settings->CloseUI();
        _isSettingsClosedByCredits = true;
    } else if (isOpen && _isSettingsClosedByCredits) {
        _isSettingsClosedByCredits = false;
        settings->SetOnUI();
    }
}
// The credits run over either scene; only the play scene has a board to give the block to.
void SpawnLandmarkBlock(const PlayContext& play) {
    if (auto* board = play.board.Get())
        board->Respawn(Constants::GetCountryLandmarkTier(GameData::GetSelectedCountry()));
}

}  // namespace

void CreditUIController::Start() {
    // The loop restarts every block at the last block's place.
    if (!_contentsTransform.empty() && _contentsTransform.back()) {
        _contentsPos = _contentsTransform.back()->anchoredPosition;
    }
    if (_closeButton) _closeButton->AddListener([this] { CloseUI(); });
    if (_firstCheatButton) _firstCheatButton->AddListener([this] { FirstCheatButton(); });
    if (_secondCheatButton) _secondCheatButton->AddListener([this] { SecondCheatButton(); });
    if (_thirdCheatButton) _thirdCheatButton->AddListener([this] { ThirdCheatButton(); });
    CloseOnStart();
}

void CreditUIController::SetOnUI() {
    SetOnPanel(true);
    _cheatPhase = 0;
    if (InWorldScene() || InPlayScene()) HideSceneInterface(_play);
    SetSettingsOpen(_settings.Get(), false);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        AndroidBackButtonManager::VoidCallback::Of(*this, &CreditUIController::BackButtonEvent));
}

void CreditUIController::CloseUI() {
    ClosePanel();
    if (InWorldScene() || InPlayScene()) ShowSceneInterface(_play);
    SetSettingsOpen(_settings.Get(), true);
    AudioManager::GetSharedInstance().PlaySimpleSound(PopupUIController::kPopupCloseSound);
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        AndroidBackButtonManager::VoidCallback::Of(*this, &CreditUIController::BackButtonEvent));
}

void CreditUIController::BackButtonEvent() { CloseUI(); }

void CreditUIController::Update() {
    if (!IsPanelShown()) return;
    const float step = kScrollSpeed * Time::deltaTime();
    for (auto& block : _contentsTransform) {
        if (!block) continue;
        block->anchoredPosition.y += step;
        if (block->anchoredPosition.y > kWrapHeight) block->anchoredPosition = _contentsPos;
    }
}

void CreditUIController::FirstCheatButton() { _cheatPhase = _cheatPhase == 0 ? 1 : -1; }

void CreditUIController::SecondCheatButton() { _cheatPhase = _cheatPhase == 1 ? 2 : -1; }

void CreditUIController::ThirdCheatButton() {
    if (_cheatPhase != 2) {
        _cheatPhase = -1;
        return;
    }
    _cheatPhase = 0;
    if (InPlayScene()) {
        Debug::Log("CreditUIController: landmark block");
        SpawnLandmarkBlock(_play);
    }
}
