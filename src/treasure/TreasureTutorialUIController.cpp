#include "treasure/TreasureTutorialUIController.h"

#include <string>

#include "art/SpriteManager.h"
#include "audio/AudioManager.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "platform/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "treasure/QuizUIController.h"
#include "treasure/TreasureManager.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"

namespace {

using Ex = Enums::ExpressionType;
using Phase = Enums::TreasureTutorialType;

AndroidBackButtonManager::VoidCallback BackHandler(TreasureTutorialUIController& overlay) {
    return AndroidBackButtonManager::VoidCallback::Of(overlay,
                                                      &TreasureTutorialUIController::BackButtonEvent);
}

std::string Localized(std::string_view id) {
    if (!LocalizationManager::HasInstance()) return std::string(id);
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or(std::string(id));
}

void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}

}  // namespace

void TreasureTutorialUIController::Awake() {
    CloseImmediate();
}

void TreasureTutorialUIController::Start() {
    if (_nextButton) {
        _nextButton->AddListener([this] {
            // One step per tap: a second tap before the step ran would skip a line.
            if (!IsRoutineRunning("NextUICoroutine")) NextUI();
        });
    }
    if (_skipButton) {
        _skipButton->AddListener([this] {
            AudioManager::GetSharedInstance().PlaySimpleSound(PopupUIController::kButtonTouchSound);
            OpenSkipPopup(false);
        });
    }
    if (_playButton) _playButton->AddListener([this] { PlayButtonEvent(); });
}

bool TreasureTutorialUIController::IsShown() const {
    return node().activeSelf() && transform().localPosition() == Vector3(0, 0, 0);
}

void TreasureTutorialUIController::PlayButtonEvent() {
    if (_isEnding) return;
    _isEnding = true;
    AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/GAME_START_BUTTON");
    TreasureScreenLinks::Call(_links.showLoading);
    GameData::SetSelectedCountry(Enums::Country::UK);
    GameData::SetNextScene(Enums::SceneType::IN_GAME_SCENE);
    SceneManager::LoadSceneAsync(static_cast<int>(Enums::SceneType::LOADING_SCENE));
}

void TreasureTutorialUIController::SetOnUI(Enums::TreasureTutorialType type) {
    _type = type;
    _isEnding = false;
    node().SetActive(true);
    transform().SetLocalPosition({0, 0, 0});
    if (auto* rect = node().GetComponent<RectTransform>()) rect->anchoredPosition = {0, 0};
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(BackHandler(*this));
    if (_npcText && LocalizationManager::HasInstance())
        _npcText->font = LocalizationManager::GetSharedInstance().GetCurrentFont();
    Show(_playObject, false);
    if (auto* bubble = _bubbleObject ? _bubbleObject->GetComponent<RectTransform>() : nullptr)
        bubble->anchoredPosition = kBubbleHome;
    switch (type) {
        case Phase::MainWorld:
            _index = 0;
            Show(_guideObject ? &_guideObject->node() : nullptr, false);
            SetTalking(true);
            Show(_skipButton ? &_skipButton->node() : nullptr, true);
            Talk(Ex::Courage, "Tuto_Treasure1");
            GameData::SetIsTreasure(false);
            TreasureScreenLinks::Call(_links.refreshWorldTreasureUI);
            break;
        case Phase::InGame:
            _index = 10;
            SetTalking(false);
            Show(_skipButton ? &_skipButton->node() : nullptr, false);
            Show(_guideObject ? &_guideObject->node() : nullptr, false);
            StartRoutine(NextUICoroutine(_index), "NextUICoroutine");
            break;
        case Phase::InGame_Found:
            _index = 20;
            SetTalking(false);
            Show(_skipButton ? &_skipButton->node() : nullptr, false);
            Show(_guideObject ? &_guideObject->node() : nullptr, false);
            StartRoutine(NextUICoroutine(_index), "NextUICoroutine");
            break;
        case Phase::InGame_Quiz_End:
            _index = 30;
            Show(_guideObject ? &_guideObject->node() : nullptr, false);
            SetTalking(true);
            Show(_skipButton ? &_skipButton->node() : nullptr, true);
            Talk(Ex::Smile, "Tuto_Treasure10");
            break;
    }
}

void TreasureTutorialUIController::NextUI() {
    ++_index;
    StartRoutine(NextUICoroutine(_index), "NextUICoroutine");
}

void TreasureTutorialUIController::Talk(Ex expression, const char* textId) {
    if (_npcExpression) {
        // The world scene keeps no sprite store: the portrait comes straight from its resource.
        _npcExpression->sprite =
            _sprites ? _sprites->GetSprite(Enums::CharacterType::Albert, expression)
                : LoadSprite(std::string("Sprites/Characters/Albert_") +
                             SpriteManager::ExpressionName(expression));
    }
    if (LocalizationManager::HasInstance())
        LocalizationManager::GetSharedInstance().SetLabelLocalization(textId, _npcText, false);
}

void TreasureTutorialUIController::SetTalking(bool isOn) {
    Show(_npcExpression ? &_npcExpression->node() : nullptr, isOn);
    Show(_bubbleObject, isOn);
    Show(_touchGuideObject, isOn);
    // The tap area that advances goes with the bubble, so the board stays playable without it.
    Show(_nextButton ? &_nextButton->node() : nullptr, isOn);
    Show(_background, isOn);
}

void TreasureTutorialUIController::PlaceGuide() {
    const std::optional<Vector3> block =
        _links.treasureBlockPosition ? _links.treasureBlockPosition() : std::nullopt;
    Camera* camera = Camera::main();
    auto* frame = node().GetComponent<RectTransform>();
    if (!_guideObject || !block || !camera || !frame) return;
    const Vector3 viewport = camera->WorldToViewportPoint(*block);
    const Vector2 size = frame->size();
    _guideObject->anchoredPosition = {viewport.x * size.x - size.x * 0.5f,
                                      viewport.y * size.y - size.y * 0.5f};
    _guideObject->node().SetActive(true);
    // A block low on the board would sit under the bubble: the bubble moves above the board then.
    if (auto* bubble = _bubbleObject ? _bubbleObject->GetComponent<RectTransform>() : nullptr) {
        // The guide is placed from the middle, the bubble from the bottom edge.
        const float half = size.y * 0.5f;
        const bool low = _guideObject->anchoredPosition.y < kBubbleHome.y - half + bubble->sizeDelta.y * 0.5f + 60;
        bubble->anchoredPosition = low ? Vector2{kBubbleHome.x, kBubbleRaised + half} : kBubbleHome;
    }
}

Routine TreasureTutorialUIController::NextUICoroutine(int step) {
    Debug::Log("NextUICoroutine : " + std::to_string(step));
    co_await NextFrame();
    switch (step) {
        case 1:
            Show(_touchGuideObject, false);
            Show(_bubbleObject, false);
            TreasureManager::GetSharedInstance().TutorialInitTreasureManager();
            TreasureScreenLinks::Call(_links.refreshWorldTreasureUI);
            co_await Wait(1.0);
            Show(_touchGuideObject, true);
            Show(_bubbleObject, true);
            Talk(Ex::Normal, "Tuto_Treasure2");
            break;
        case 2:
            Talk(Ex::Normal, "Tuto_Treasure3");
            break;
        case 3:
            TreasureScreenLinks::Call(_links.showUkOnWorld);
            co_await Wait(1.0);
            Show(_touchGuideObject, false);
            Show(_npcExpression ? &_npcExpression->node() : nullptr, false);
            Show(_bubbleObject, false);
            Show(_playObject, true);
            break;
        case 10:
            GameData::ClearPrevData();
            co_await Wait(2.0);
            SetTalking(true);
            Show(_skipButton ? &_skipButton->node() : nullptr, true);
            Talk(Ex::Normal, "Tuto_Treasure4");
            break;
        case 11:
            Talk(Ex::Courage, "Tuto_Treasure5");
            break;
        case 12:
            Talk(Ex::Smile, "Tuto_Treasure6");
            break;
        case 13:
            SetTalking(false);
            Show(_skipButton ? &_skipButton->node() : nullptr, false);
            co_await Wait(0.3);
            TreasureScreenLinks::Call(_links.setTreasureUI, true);
            co_await Wait(0.2);
            TreasureScreenLinks::Call(_links.setTreasureObjectHighLight, true);
            co_await Wait(1.9);
            TreasureScreenLinks::Call(_links.setTreasureObjectHighLight, false);
            CloseUI();
            break;
        case 20:
            co_await Wait(0.3);
            PlaceGuide();
            co_await Wait(1.0);
            SetTalking(true);
            Show(_skipButton ? &_skipButton->node() : nullptr, true);
            Talk(Ex::Wow, "Tuto_Treasure7");
            break;
        case 21:
            Talk(Ex::Pathetic, "Tuto_Treasure8");
            break;
        case 22:
            TreasureScreenLinks::Call(_links.setOnOffMainUI, false);
            if (auto* quiz = QuizUIController::_instance.Get()) quiz->SetOnUI(true);
            CloseUI();
            break;
        case 31:
            Show(_touchGuideObject, false);
            TreasureScreenLinks::Call(_links.setCollectionHighLight, true);
            co_await Wait(1.0);
            Talk(Ex::Pathetic, "Tuto_Treasure11");
            Show(_touchGuideObject, true);
            break;
        case 32:
            TreasureScreenLinks::Call(_links.setCollectionHighLight, false);
            Talk(Ex::Smile, "Tuto_Treasure12");
            break;
        case 33:
            ClearTutorial();
            break;
        default:
            break;
    }
}

void TreasureTutorialUIController::ClearTutorial() {
    if (_isEnding) return;
    _isEnding = true;
    StopRoutine("NextUICoroutine");
    GameData::SetFound(Enums::CollectionRewardType::Costume, 1);
    GameData::ClearPrevData();
    GameData::SetIsTreasureTutorialClear(true);
    GameData::SaveData(true);
    TreasureManager::GetSharedInstance().InitTreasureManager();
    GameData::SetNextScene(Enums::SceneType::WORLD_SCENE);
    SceneManager::LoadSceneAsync(static_cast<int>(Enums::SceneType::LOADING_SCENE));
}

void TreasureTutorialUIController::CloseUI() {
    node().SetActive(false);
    transform().SetLocalPosition(ParkedPosition());
    AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(BackHandler(*this));
}

void TreasureTutorialUIController::CancelSkip() {
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(BackHandler(*this));
}

void TreasureTutorialUIController::BackButtonEvent() {
    OpenSkipPopup(true);
}

void TreasureTutorialUIController::OpenSkipPopup(bool fromBackKey) {
    PopupUIController* popup = _popup.Get();
    if (!popup) {
        Debug::LogWarning("TreasureTutorialUIController: no message box to ask whether to skip");
        if (fromBackKey) CancelSkip();
        return;
    }
    auto skip = [this] { ClearTutorial(); };
    // The back key took the overlay's handler off the list: No and back put it on again.
    auto cancel = [this, fromBackKey] {
        if (fromBackKey) CancelSkip();
    };
    popup->SetOnPopupUI(Localized("Tuto_Skip_Title"), Localized("Tuto_Skip_Info"), Localized("Button_Yes"),
                        Localized("Button_No"), skip, cancel, cancel);
}
