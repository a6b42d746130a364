#include "board/TutorialUIController.h"

#include <string>

#include "audio/AudioManager.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "board/PlaySceneUIController.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "art/SpriteManager.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"

namespace {

using Ex = Enums::ExpressionType;

// Where the hand starts and ends its demonstrations, in the frame of its parent over the board.
constexpr Vector3 kHandStartA{-0.72f, 5.35f, 1.25f};
constexpr Vector3 kHandStartB{1.21f, 5.35f, -0.85f};
constexpr float kHandEndX = 2.27f;
constexpr float kHandEndZ = 1.94f;

void Show(const Ref<Node>& node, bool on) {
    if (Node* n = node.Get()) n->SetActive(on);
}

AndroidBackButtonManager::VoidCallback BackHandler(TutorialUIController& panel) {
    return AndroidBackButtonManager::VoidCallback::Of(panel, &TutorialUIController::BackButtonEvent);
}

std::string Localized(std::string_view id) {
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or(std::string(id));
}

}  // namespace

void TutorialUIController::Awake() {
    CloseImmediate();
}

void TutorialUIController::SetPlayContext(const PlayContext& play) {
    _play = play;
    if (auto* board = _play.board.Get()) board->AddListener(*this);
    if (auto* session = _play.session.Get()) session->AddListener(*this);
}

void TutorialUIController::OnTurnEnd(const TurnEnd& turn) {
    if (turn.lesson) ProcessTutorialMove();
}

bool TutorialUIController::TakeUndo() {
    if (_index != kUndoStep || GameData::GetIsPlayTutorialClear()) return false;
    NextUI();
    return true;
}

void TutorialUIController::Start() {
    if (Button* next = _nextButton.Get()) {
        next->AddListener([this] {
            // One step per tap: a second tap in the step's first frame would skip a line.
            if (!IsRoutineRunning("NextUIAnimation")) NextUI();
        });
    }
    if (Button* skip = _skipButton.Get()) {
        skip->AddListener([this] {
            AudioManager::GetSharedInstance().PlaySimpleSound(PopupUIController::kButtonTouchSound);
            OpenSkipPopup(false);
        });
    }
}

void TutorialUIController::OnDestroy() {
    if (auto* board = _play.board.Get()) board->RemoveListener(*this);
    if (auto* session = _play.session.Get()) session->RemoveListener(*this);
}

void TutorialUIController::Update() {
    // On the desktop the arrow keys swipe too; the lesson takes only the one it waits for.
    const Direction wanted = WaitingDirection(_index);
    PlaySceneManager* session = _play.session.Get();
    RepeatHandWhenIdle(wanted != Direction::None);
    if (wanted == Direction::None || !session || session->IsTurnRunning()) return;
    const KeyCode key = wanted == Direction::Upper ? KeyCode::UpArrow : KeyCode::RightArrow;
    if (Input::GetKeyDown(key)) session->ProcessSwipe(wanted);
}

void TutorialUIController::RepeatHandWhenIdle(bool waiting) {
    Node* hand = _hand.Get();
    const bool input = Input::GetMouseButton() || Input::GetMouseButtonDown() || !Input::keyboardEvents().empty();
    if (!waiting || !hand || hand->activeSelf() || input) {
        _handIdleSeconds = 0;
        return;
    }
    _handIdleSeconds += Time::deltaTime();
    if (_handIdleSeconds < kHandRepeatSeconds) return;
    _handIdleSeconds = 0;
    // The waiting steps follow the demonstration they wait for: 6 after A, 9 after B, 14 and 16 after C.
    HandDemonstration(_index == 6 ? 'A' : _index == 9 ? 'B' : 'C', true);
}

Direction TutorialUIController::WaitingDirection(int step) {
    switch (step) {
        case 6:
        case 14:
        case 16:
            return Direction::Right;
        case 9:
            return Direction::Upper;
        default:
            return Direction::None;
    }
}

void TutorialUIController::SetOnUI() {
    SetOnPanel(false);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(BackHandler(*this));
    _index = 1;
    _isEnding = false;
    Show(_background, true);
    SetTalking(true);
    Bubble(Ex::Normal, 1);
    if (PlaySceneUIController* screen = _play.screen.Get()) {
        screen->SetPlayTutorialItemButtonInterectable(Enums::ItemType::TierUp, false);
        screen->SetPlayTutorialItemButtonInterectable(Enums::ItemType::ClearLowTier, false);
        screen->SetPlayTutorialItemButtonInterectable(Enums::ItemType::Undo, false);
    }
}

void TutorialUIController::NextUI() {
    ++_index;
    StartRoutine(NextUIAnimation(_index), "NextUIAnimation");
}

Routine TutorialUIController::NextUIAnimation(int step) {
    Debug::Log("NextUIAnimation : " + std::to_string(step));
    co_await NextFrame();
    RunStep(step);
}

void TutorialUIController::RunStep(int step) {
    PlayBoardController* board = _play.board.Get();
    PlaySceneManager* session = _play.session.Get();
    PlaySceneUIController* screen = _play.screen.Get();
    switch (step) {
        case 2:
            Bubble(Ex::Courage, 2);
            break;
        case 3:
            if (board) board->PlayTutorialRegenerateBoard();
            if (session) session->RegenerateGame();
            Bubble(Ex::Curious, 3);
            break;
        case 4:
            Bubble(Ex::Courage, 4);
            break;
        case 5:
            SetTalking(false);
            HandDemonstration('A');
            StartRoutine(DelayedInscreaseIndex(kHandDemoSeconds), "DelayedInscreaseIndex");
            break;
        case 7:
            StartRoutine(DelayedInscreaseNextUI(kShortDelay), "DelayedInscreaseNextUI");
            break;
        case 8:
            HandDemonstration('B');
            StartRoutine(DelayedInscreaseIndex(kHandDemoSeconds), "DelayedInscreaseIndex");
            break;
        case 10:
            PlaceBuildingGuide();
            if (_buildingGuide) _buildingGuide->node().SetActive(true);
            StartRoutine(DelayedInscreaseNextUI(kShortDelay), "DelayedInscreaseNextUI");
            break;
        case 11:
            SetTalking(true);
            Bubble(Ex::Smile, 5);
            break;
        case 12:
            Bubble(Ex::Courage, 6);
            break;
        case 13:
            SetTalking(false);
            if (_buildingGuide) _buildingGuide->node().SetActive(false);
            HandDemonstration('C');
            StartRoutine(DelayedInscreaseIndex(kHandDemoSeconds), "DelayedInscreaseIndex");
            break;
        case 15:
            HandDemonstration('C');
            StartRoutine(DelayedInscreaseIndex(kHandDemoSeconds), "DelayedInscreaseIndex");
            break;
        case 17:
            SetTalking(true);
            Bubble(Ex::Wow, 7);
            break;
        case 18:
            Bubble(Ex::Courage, 8);
            break;
        case kUndoStep:
            if (screen) {
                // The item strip comes back for the one button the lesson needs.
                screen->SetPlayTutorialOnOffUI(true);
                screen->SetPlayTutorialItemButtonInterectable(Enums::ItemType::Undo, true);
                screen->SetPlayTutorialUndoHighlight(true);
                screen->SetTutorialUndoHandOnOff(true);
            }
            Show(_background, false);
            ShowTouchGuide(false);
            Bubble(Ex::Normal, 9);
            break;
        case 20:
            NextUI();
            break;
        case 21:
            SetTalking(true);
            if (screen) screen->SetTutorialUndoHandOnOff(false);
            Bubble(Ex::Normal, 10);
            break;
        case 22:
            if (screen) screen->SetPlayTutorialUndoHighlight(false);
            Bubble(Ex::Sneer, 11);
            break;
        case 23:
            Bubble(Ex::Courage, 12);
            break;
        case kLastStep:
            SkipTutorial();
            break;
        default:
            break;  // the waiting steps: the swipe moves the lesson on
    }
}

Routine TutorialUIController::DelayedInscreaseIndex(double seconds) {
    Debug::Log("DelayedInscreaseIndex start");
    co_await Wait(seconds);
    ++_index;
    Debug::Log("DelayedInscreaseIndex end : " + std::to_string(_index));
}

Routine TutorialUIController::DelayedInscreaseNextUI(double seconds) {
    Debug::Log("DelayedInscreaseNextUI start : " + std::to_string(_index));
    co_await Wait(seconds);
    Debug::Log("DelayedInscreaseNextUI end" + std::to_string(_index));
    NextUI();
}

void TutorialUIController::ProcessTutorialMove() {
    const int step = _index;
    Debug::Log("ProcessSwipeCoroutine : " + std::to_string(step));
    if (WaitingDirection(step) == Direction::None) return;
    if (PlayBoardController* board = _play.board.Get()) board->PlayTutorialRespawn();
    NextUI();
}

void TutorialUIController::Bubble(Ex expression, int line) {
    if (Image* face = _npcExpression.Get(); face && SpriteManager::_instance)
        face->sprite = SpriteManager::_instance->GetSprite(Enums::CharacterType::Agnes, expression);
    LocalizationManager::GetSharedInstance().SetLabelLocalization("Tuto_Play" + std::to_string(line),
                                                                  _npcText.Get(), false);
}

void TutorialUIController::SetTalking(bool isOn) {
    if (_npcExpression) _npcExpression->node().SetActive(isOn);
    Show(_bubbleObject, isOn);
    ShowTouchGuide(isOn);
}

void TutorialUIController::ShowTouchGuide(bool isOn) {
    Show(_touchGuideObject, isOn);
    // The tap area goes with its guide, so a tap never skips a swipe or the undo.
    if (_nextButton) _nextButton->node().SetActive(isOn);
}

void TutorialUIController::HandDemonstration(char kind, bool again) {
    Node* hand = _hand.Get();
    if (!hand) return;
    Tween::Kill(*hand);
    // A demonstration starts where the one before left the hand: played again, it starts there again.
    auto& start = _handStarts[static_cast<size_t>(kind - 'A')];
    if (!again || !start.known) {
        start = {hand->transform.localPosition(), hand->transform.localEulerAngles(), true};
    } else {
        hand->transform.SetLocalPosition(start.position);
        hand->transform.SetLocalEulerAngles(start.euler);
    }
    Ref<Node> handle(hand);
    auto hide = [handle](Vector3 position, const Vector3* euler) {
        Node* h = handle.Get();
        if (!h) return;
        h->SetActive(false);
        h->transform.SetLocalPosition(position);
        if (euler) h->transform.SetLocalEulerAngles(*euler);
    };
    switch (kind) {
        case 'A':
            hand->transform.SetLocalPosition(kHandStartA);
            hand->SetActive(true);
            Tween::LocalMoveX(*hand, kHandEndX, kHandMoveSeconds).Loops(kHandMoveLoops).OnComplete([hide] {
                static constexpr Vector3 kTurn{0, 270, 0};
                hide(kHandStartB, &kTurn);
            });
            break;
        case 'B':
            hand->SetActive(true);
            Tween::LocalMoveZ(*hand, kHandEndZ, kHandMoveSeconds).Loops(kHandMoveLoops).OnComplete([hide] {
                static constexpr Vector3 kTurn{0, 180, 0};
                hide(kHandStartA, &kTurn);
            });
            break;
        default:
            hand->transform.SetLocalPosition(kHandStartA);
            hand->SetActive(true);
            Tween::LocalMoveX(*hand, kHandEndX, kHandMoveSeconds).Loops(kHandMoveLoops).OnComplete([hide] {
                hide(kHandStartB, nullptr);
            });
            break;
    }
}

void TutorialUIController::PlaceBuildingGuide() {
    RectTransform* guide = _buildingGuide.Get();
    PlayBoardController* board = _play.board.Get();
    Camera* camera = Camera::main();
    auto* frame = node().GetComponent<RectTransform>();
    if (!guide || !board || !camera || !frame) return;
    const Vector3 viewport = camera->WorldToViewportPoint(board->GetPlayTutorialTileBlockPosition());
    const Vector2 size = frame->size();
    guide->anchoredPosition = {viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2};
}

void TutorialUIController::BackButtonEvent() {
    Debug::Log("BackButtonEvent");
    OpenSkipPopup(true);
}

void TutorialUIController::CancelSkip() {
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(BackHandler(*this));
}

void TutorialUIController::OpenSkipPopup(bool fromBackKey) {
    PopupUIController* popup = PopupUIController::_instance.Get();
    if (!popup) {
        Debug::LogWarning("TutorialUIController: no message box to ask whether to skip");
        if (fromBackKey) CancelSkip();
        return;
    }
    auto skip = [this] { SkipTutorial(); };
    // The back key took the lesson's handler off the list: no and back put it on again.
    auto cancel = [this, fromBackKey] {
        if (fromBackKey) CancelSkip();
    };
    popup->SetOnPopupUI(Localized("Tuto_Skip_Title"), Localized("Tuto_Skip_Info"), Localized("Button_Yes"),
                        Localized("Button_No"), skip, cancel, cancel);
}

void TutorialUIController::SkipTutorial() {
    if (_isEnding) return;
    _isEnding = true;
    StopRoutine("DelayedInscreaseIndex");
    StopRoutine("DelayedInscreaseNextUI");
    GameData::SetCountryFoundTier(0, 0);
    GameData::ClearPrevData();
    GameData::SetIsPlayTutorialClear(true);
    // The next game starts fresh even if the app dies during the reload.
    GameData::SaveData(false);
    SceneManager::LoadSceneAsync("InGameScene");
}
