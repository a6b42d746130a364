#include "story/CutSceneUIController.h"

#include <string>

#include "audio/AudioManager.h"
#include "data/GameData.h"
#include "app/LoadingUIController.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "story/ConversationSceneUIController.h"
#include "art/SpriteManager.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

// The first of the three cut-scene pieces in the music list; the type's value counts on from it.
constexpr int kFirstCutSceneMusic = static_cast<int>(Enums::BGMType::CUT_SCENE_1);

void Show(const Ref<Node>& node, bool on) {
    if (Node* n = node.Get()) n->SetActive(on);
}

AndroidBackButtonManager::VoidCallback BackHandler(CutSceneUIController& panel) {
    return AndroidBackButtonManager::VoidCallback::Of(panel, &CutSceneUIController::BackButtonEvent);
}

std::string TitleId(Enums::CutSceneType type) {
    return "Script_Scene" + std::to_string(static_cast<int>(type) + 1) + "_Title";
}

}  // namespace

const char* CutSceneUIController::CutSceneName(Enums::CutSceneType type) {
    switch (type) {
        case Enums::CutSceneType::Opening:
            return "Opening";
        case Enums::CutSceneType::Desert:
            return "Desert";
        case Enums::CutSceneType::Ending:
            return "Ending";
        case Enums::CutSceneType::FindMaxTierBuilding:
            return "FindMaxTierBuilding";
    }
    return "";
}

void CutSceneUIController::Awake() {
    Debug::Log("CutSceneUIController Awake");
    Show(_touchObject, false);
    CloseImmediate();
}

void CutSceneUIController::Start() {
    Debug::Log("CutSceneUIController Start");
    if (Button* next = _nextButton.Get()) next->AddListener([this] { NextUI(); });
}

void CutSceneUIController::SetOnUI() {
    Debug::Log("CutSceneUIController SetOnUI");
    _isClosing = false;
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(BackHandler(*this));
    SetOnPanel(false);
}

void CutSceneUIController::SetCutScene(Enums::CutSceneType type) {
    Debug::Log(std::string("CutSceneUIController SetCutScene : ") + CutSceneName(type));
    SetOnUI();
    _type = type;
    const auto index = static_cast<size_t>(type);
    for (size_t i = 0; i < _cutSceneList.size(); ++i) Show(_cutSceneList[i], i == index);

    if (type == Enums::CutSceneType::FindMaxTierBuilding) {
        // The music and any fireworks of the celebration play on under the flight.
        Show(_agnesObject, false);
        Show(_touchObject, false);
        StopRoutine(kTouchRoutine);
        StartRoutine(FlightToWorld(), "FlightToWorld");
        return;
    }

    ShowAgnes(type);
    if (index < _titleList.size() && _titleList[index]) {
        const auto title = LocalizationManager::GetSharedInstance().GetLocalizedString(TitleId(type));
        if (title) LocalizationManager::GetSharedInstance().SetUIText(*title, _titleList[index].Get(), false);
    }
    StartTouchPrompt();

    auto& audio = AudioManager::GetSharedInstance();
    const char* fireworks = Enums::SoundKeyName(Enums::SoundKey::FireWork);
    if (audio.GetIsAudioSourcePlaying(fireworks)) audio.StopAudioSource(fireworks);
    audio.PlayBGM(kFirstCutSceneMusic + static_cast<int>(type));
}

void CutSceneUIController::NextUI() {
    // A second tap while the panel fades out would start its conversation over again.
    if (_isClosing) return;
    switch (_type) {
        case Enums::CutSceneType::Opening:
            if (_openIndex != kOpeningPictureCount - 1) {
                ++_openIndex;
                for (size_t i = 0; i < _openingList.size(); ++i)
                    Show(_openingList[i], static_cast<int>(i) == _openIndex);
                StartTouchPrompt();
                return;
            }
            StartConversation(Enums::ConversationType::Opening);
            CloseUI();
            return;
        case Enums::CutSceneType::Desert:
            StartConversation(Enums::ConversationType::DesertMeet);
            CloseUI();
            return;
        case Enums::CutSceneType::Ending:
            StartConversation(Enums::ConversationType::Ending);
            CloseUI();
            return;
        case Enums::CutSceneType::FindMaxTierBuilding:
            return;  // the balloon is on its way; the scene change ends the panel
    }
}

void CutSceneUIController::BackButtonEvent() {
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(BackHandler(*this));
    NextUI();
}

void CutSceneUIController::CloseUI() {
    _isClosing = true;
    StopRoutine(kTouchRoutine);
    ClosePanel();
    AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(BackHandler(*this));
}

void CutSceneUIController::ShowAgnes(Enums::CutSceneType type) {
    using Ex = Enums::ExpressionType;
    Show(_agnesObject, true);
    // Curious in Grandpa's attic, dizzy in the desert, beaming at the journey's end.
    const Ex ex = type == Enums::CutSceneType::Opening  ? Ex::Curious
                  : type == Enums::CutSceneType::Desert ? Ex::Pathetic
                                                        : Ex::Smile;
    Image* image = _agnesObject ? _agnesObject->GetComponent<Image>() : nullptr;
    if (image && _sprites)
        image->sprite = _sprites->GetSprite(Enums::CharacterType::Agnes, ex);
}

void CutSceneUIController::StartTouchPrompt() {
    Show(_touchObject, false);
    StopRoutine(kTouchRoutine);
    StartRoutine(DelayedTouchOn(), kTouchRoutine);
}

Routine CutSceneUIController::DelayedTouchOn() {
    co_await Wait(kTouchPromptDelay);
    Show(_touchObject, true);
}

Routine CutSceneUIController::FlightToWorld() {
    co_await Wait(kFlightDelay);
    if (RectTransform* balloon = _whaleBalloonObject.Get()) {
        const Vector2 target =
            _whaleBalloonPos ? _whaleBalloonPos->anchoredPosition : balloon->anchoredPosition;
        Tween::AnchorPos(*balloon, target, kFlightDuration, Ease::InOutQuad);
    }
    co_await Wait(kFlightToWorldDelay);
    if (LoadingUIController::_instance) LoadingUIController::_instance->SetOnUI();
    GameData::SetNextScene(Enums::SceneType::WORLD_SCENE);
    SceneManager::LoadSceneAsync(static_cast<int>(Enums::SceneType::LOADING_SCENE));
}

void CutSceneUIController::StartConversation(Enums::ConversationType type) {
    if (ConversationSceneUIController* conversation = ConversationSceneUIController::_instance.Get()) {
        conversation->SetConversation(type);
        return;
    }
    // Without the conversation panel the story skips its talk and goes where the talk would end.
    Debug::LogWarning("CutSceneUIController: no conversation panel in this scene");
    switch (type) {
        case Enums::ConversationType::Opening:
            GameData::SetCutSceneCount(1);
            GameData::SetIsFirstPlay(true);
            break;
        case Enums::ConversationType::DesertMeet:
            GameData::SetCutSceneCount(3);
            break;
        default:
            GameData::SetCutSceneCount(4);
            break;
    }
    if (type == Enums::ConversationType::Ending) {
        GameData::ClearPrevData();
        GameData::SetNextScene(Enums::SceneType::WORLD_SCENE);
        SceneManager::LoadSceneAsync(static_cast<int>(Enums::SceneType::LOADING_SCENE));
    } else if (_onFinished) {
        _onFinished();
    }
}
