#include "story/ConversationSceneUIController.h"

#include <string>

#include "audio/AudioManager.h"
#include "data/GameData.h"
#include "app/LoadingUIController.h"
#include "localization/LocalizationManager.h"
#include "platform/SceneManager.h"
#include "platform/SpriteLoader.h"
#include "platform/Tween.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "art/SpriteManager.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

using Ex = Enums::ExpressionType;

constexpr const char* kAgnesSound = "Sounds/New_Sound/NPC_AGNES_APPEAR";
constexpr const char* kAlbertSound = "Sounds/New_Sound/NPC_ALBERT_APPEAR";

void PlaySound(const char* path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

void Show(const Ref<Node>& node, bool on) {
    if (Node* n = node.Get()) n->SetActive(on);
}

std::string LineId(int scene, int line) {
    return "Script_Scene" + std::to_string(scene) + "_Text" + std::to_string(line);
}

AndroidBackButtonManager::VoidCallback BackHandler(ConversationSceneUIController& panel) {
    return AndroidBackButtonManager::VoidCallback::Of(panel, &ConversationSceneUIController::BackButtonEvent);
}

}  // namespace

void ConversationSceneUIController::Start() {
    if (Button* next = _nextButton.Get()) next->AddListener([this] { NextButton(); });
    CloseOnStart();
}

void ConversationSceneUIController::SetOnUI() {
    _isClosing = false;
    SetOnPanel(false);
}

void ConversationSceneUIController::CloseUI() {
    _isClosing = true;
    _processIndex = 0;
    ClosePanel();
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(BackHandler(*this));
}

void ConversationSceneUIController::BackButtonEvent() {
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(BackHandler(*this));
    NextButton();
}

const char* ConversationSceneUIController::BackdropOf(Enums::ConversationType type) {
    switch (type) {
        case Enums::ConversationType::Opening:
            return "Sprites/Story/Talk_Attic";  // the attic without the book, which floats in front
        case Enums::ConversationType::DesertOpen:
        case Enums::ConversationType::DesertMeet:
            return "Sprites/Story/CutScene_Desert";
        case Enums::ConversationType::Ending:
            return "Sprites/Story/CutScene_Ending";
    }
    return "Sprites/Story/Talk_Attic";
}

void ConversationSceneUIController::SetConversation(Enums::ConversationType cType) {
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(BackHandler(*this));
    if (Image* backdrop = _background.Get()) {
        backdrop->sprite = LoadSprite(BackdropOf(cType), static_cast<int>(kBackdropSize.x),
                                      static_cast<int>(kBackdropSize.y));
    }
    if (_showPlayInterface) _showPlayInterface(false);
    SetOnPanel(false);
    StopAllRoutines();
    _isStepRunning = false;
    _isClosing = false;
    _processIndex = 0;
    _cType = cType;
    Show(_touchObject, true);
    switch (cType) {
        case Enums::ConversationType::Opening:
            GameData::SetCutSceneCount(1);
            if (!GameData::GetIsFirstPlay()) GameData::SetIsFirstPlay(true);
            Show(_whaleBalloon, false);
            Show(_book, true);
            // The book rests on its first frame until the script opens it.
            if (Node* book = _book.Get()) {
                if (auto* animation = book->GetComponent<Animation>()) animation->Play("Book_Rest");
            }
            Show(_agnesObject, true);
            Show(_agnesBubbleObject, true);
            Show(_albertObject, false);
            Show(_albertBubbleObject, false);
            SetAgnesPicture(Ex::Curious);
            LocalizationManager::GetSharedInstance().SetLabelLocalization(LineId(1, 1), _agnesText.Get(), false);
            break;
        case Enums::ConversationType::DesertOpen:
            GameData::SetCutSceneCount(2);
            Show(_whaleBalloon, false);
            Show(_book, false);
            Show(_agnesObject, true);
            Show(_agnesBubbleObject, true);
            Show(_albertObject, false);
            Show(_albertBubbleObject, false);
            SetAgnesPicture(Ex::Wow);
            LocalizationManager::GetSharedInstance().SetUIText("여기가 이집트의 사막인가...", _agnesText.Get(), false);
            break;
        case Enums::ConversationType::DesertMeet:
            GameData::SetCutSceneCount(3);
            Show(_whaleBalloon, false);
            Show(_book, false);
            Show(_agnesObject, false);
            Show(_albertObject, true);
            Show(_albertBubbleObject, true);
            Show(_agnesBubbleObject, false);
            if (SpriteManager* sprites = _sprites.Get(); sprites && _albertCostumeImage) {
                _albertCostumeImage->sprite = sprites->GetSprite(Enums::CharacterType::Albert, Ex::Shock);
            }
            LocalizationManager::GetSharedInstance().SetLabelLocalization(LineId(2, 1), _albertText.Get(), false);
            break;
        case Enums::ConversationType::Ending:
            GameData::SetCutSceneCount(4);
            Show(_whaleBalloon, false);
            Show(_book, false);
            Show(_agnesObject, true);
            Show(_agnesBubbleObject, true);
            Show(_albertObject, true);
            Show(_albertBubbleObject, false);
            SetAgnesPicture(Ex::Normal);
            LocalizationManager::GetSharedInstance().SetLabelLocalization(LineId(3, 1), _agnesText.Get(), false);
            break;
    }
}

void ConversationSceneUIController::NextButton() {
    // A tap on the fading panel would run the script's first step again on a closed panel.
    if (_isStepRunning || _isClosing) return;
    _isStepRunning = true;
    StartRoutine(ProcessStep(), "ProcessStep");
}

Routine ConversationSceneUIController::ProcessStep() {
    co_await NextFrame();
    switch (_cType) {
        case Enums::ConversationType::Opening:
            co_await OpeningStep();
            break;
        case Enums::ConversationType::DesertOpen:
            DesertOpenStep();
            break;
        case Enums::ConversationType::DesertMeet:
            DesertMeetStep();
            break;
        case Enums::ConversationType::Ending:
            EndingStep();
            break;
    }
    _isStepRunning = false;
}

Routine ConversationSceneUIController::OpeningStep() {
    switch (_processIndex) {
        case 0:
            AgnesLine(Ex::Sneer, LineId(1, 2));
            break;
        case 1:
            if (Node* book = _book.Get()) {
                if (auto* animation = book->GetComponent<Animation>()) animation->Play("Book_Open");
            }
            Show(_touchObject, false);
            co_await Wait(1.0);
            AgnesLine(Ex::Normal, LineId(1, 3));
            Show(_touchObject, true);
            break;
        case 2:
            AgnesLine(Ex::Shock, LineId(1, 4));
            break;
        case 3:
            AgnesLine(Ex::Regent, LineId(1, 5));
            break;
        case 4:
            Show(_book, false);
            Show(_touchObject, false);
            AgnesLine(Ex::Wow, LineId(1, 6));
            if (_agnesCostumeImage) Jolt(_agnesCostumeImage->node());
            if (Node* bubble = _agnesBubbleObject.Get()) Jolt(*bubble);
            co_await Wait(0.5);
            Show(_touchObject, true);
            Show(_whaleBalloon, true);
            break;
        case 5:
            AgnesLine(Ex::Courage, LineId(1, 7));
            break;
        case 6:
            AgnesLine(Ex::Smile, LineId(1, 8));
            break;
        case 7:
            AgnesLine(Ex::Courage, LineId(1, 9));
            break;
        default:
            StartBoard();
            CloseUI();
            co_return;
    }
    ++_processIndex;
}

void ConversationSceneUIController::DesertOpenStep() {
    if (_processIndex == 0) {
        AgnesFixedLine(Ex::Pathetic, "아..근데 왜 이렇게 어지럽지...");
        ++_processIndex;
        return;
    }
    if (_showCutScene) _showCutScene(Enums::CutSceneType::Desert);
    CloseUI();
}

void ConversationSceneUIController::DesertMeetStep() {
    struct Line {
        bool agnes;
        Ex ex;
    };
    // Steps 0..17 speak lines 2..19 of the meeting.
    static constexpr Line kLines[] = {
        {false, Ex::Shock},    {true, Ex::Curious},   {true, Ex::Curious}, {false, Ex::Normal},   {false, Ex::Courage},
        {true, Ex::Sad},       {false, Ex::Smile},    {false, Ex::Smile},  {true, Ex::Smile},     {true, Ex::Smile},
        {false, Ex::Pathetic}, {false, Ex::Courage},  {true, Ex::Shock},   {false, Ex::Pathetic}, {false, Ex::Courage},
        {false, Ex::Smile},    {true, Ex::Wow},       {false, Ex::Wow}};
    constexpr int kCount = static_cast<int>(std::size(kLines));
    if (_processIndex >= kCount) {
        StartBoard();
        CloseUI();
        return;
    }
    const Line& line = kLines[_processIndex];
    std::string id = LineId(2, _processIndex + 2);
    if (_processIndex == 1) Show(_agnesObject, true);  // she comes round
    if (line.agnes) {
        AgnesLine(line.ex, id, _processIndex == 9);
    } else {
        AlbertLine(line.ex, id, _processIndex != 0);
    }
    ++_processIndex;
}

void ConversationSceneUIController::EndingStep() {
    struct Line {
        bool agnes;
        Ex ex;
    };
    // Steps 0..9 speak lines 2..11 of the ending.
    static constexpr Line kLines[] = {{false, Ex::Smile},   {false, Ex::Smile},   {true, Ex::Courage}, {true, Ex::Sneer},
                                      {false, Ex::Courage}, {true, Ex::Regent},   {false, Ex::Courage},
                                      {false, Ex::Regent},  {true, Ex::Smile},    {false, Ex::Smile}};
    constexpr int kCount = static_cast<int>(std::size(kLines));
    if (_processIndex >= kCount) {
        LeaveForWorld();
        return;
    }
    const Line& line = kLines[_processIndex];
    std::string id = LineId(3, _processIndex + 2);
    if (line.agnes) {
        AgnesLine(line.ex, id);
    } else {
        AlbertLine(line.ex, id);
    }
    ++_processIndex;
}

void ConversationSceneUIController::StartBoard() {
    // Back before the board starts: a lesson on the first board lays the strips out its own way.
    if (_showPlayInterface) _showPlayInterface(true);
    if (_onFinished) _onFinished();
}

void ConversationSceneUIController::LeaveForWorld() {
    // The panel stays on screen until the scene changes.
    GameData::ClearPrevData();
    PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
    if (LoadingUIController::_instance) LoadingUIController::_instance->SetOnUI();
    GameData::SetNextScene(Enums::SceneType::WORLD_SCENE);
    SceneManager::LoadSceneAsync(static_cast<int>(Enums::SceneType::LOADING_SCENE));
}

void ConversationSceneUIController::SetAgnesPicture(Ex ex) {
    SpriteManager* sprites = _sprites.Get();
    if (sprites && _agnesCostumeImage) _agnesCostumeImage->sprite = sprites->GetSprite(Enums::CharacterType::Agnes, ex);
}

void ConversationSceneUIController::AgnesLine(Ex ex, std::string_view id, bool albertSound) {
    SetAgnesPicture(ex);
    Show(_agnesBubbleObject, true);
    LocalizationManager::GetSharedInstance().SetLabelLocalization(id, _agnesText.Get(), false);
    Show(_albertBubbleObject, false);
    PlaySound(albertSound ? kAlbertSound : kAgnesSound);
}

void ConversationSceneUIController::AgnesFixedLine(Ex ex, std::string_view text) {
    SetAgnesPicture(ex);
    Show(_agnesBubbleObject, true);
    LocalizationManager::GetSharedInstance().SetUIText(text, _agnesText.Get(), false);
    Show(_albertBubbleObject, false);
    PlaySound(kAgnesSound);
}

void ConversationSceneUIController::AlbertLine(Ex ex, std::string_view id, bool hideAgnesBubble) {
    if (hideAgnesBubble) Show(_agnesBubbleObject, false);
    SpriteManager* sprites = _sprites.Get();
    if (sprites && _albertCostumeImage) _albertCostumeImage->sprite = sprites->GetSprite(Enums::CharacterType::Albert, ex);
    Show(_albertBubbleObject, true);
    LocalizationManager::GetSharedInstance().SetLabelLocalization(id, _albertText.Get(), false);
    PlaySound(kAlbertSound);
}

void ConversationSceneUIController::Jolt(Node& target) {
    auto* rect = target.GetComponent<RectTransform>();
    if (!rect) return;
    Vector2 home = rect->anchoredPosition;
    Ref<RectTransform> handle(rect);
    Tween::AnchorPos(*rect, home + Vector2(kJoltDistance, kJoltDistance), kJoltDuration)
        .Loops(kJoltLoops)
        .OnComplete([handle, home] {
            if (RectTransform* r = handle.Get()) r->anchoredPosition = home;
        });
}
