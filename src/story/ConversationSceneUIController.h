#pragma once
#include <functional>
// The full-screen conversation panel of the play scene: Agnes and Albert speak one line per tap
// in speech bubbles, through one of four fixed scripts (the opening in Grandpa's attic, the two
// desert scenes, the ending). A script ends by starting the board, by starting the desert cut
// scene or by leaving for the world. Hidden until a cut scene starts a script; lives with its
// scene, registered in `_instance`.

#include <string_view>

#include "data/Enums.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Button;
class Image;
class Text;
class SpriteManager;

class ConversationSceneUIController : public RegisteredInstance<ConversationSceneUIController, PanelController> {
  public:
    // The scene's sprite list, for the portraits (given by the scene that builds it).
    Ref<SpriteManager> _sprites;

    // What follows once the story hands the board back (the in-game scene: the board is set up).
    std::function<void()> _onFinished;
    // How a talk hands over to a cut scene (the in-game scene: its cut scene panel).
    std::function<void(Enums::CutSceneType type)> _showCutScene;
    // Hides the play screen's interface while a talk plays and brings it back when the board
    // starts (the in-game scene: the play screen's strips).
    std::function<void(bool isOn)> _showPlayInterface;

    // The place each talk happens in: the attic, the desert, the journey's places.
    static const char* BackdropOf(Enums::ConversationType type);
    static constexpr Vector2 kBackdropSize{750, 1334};

    // The jolt when the balloon appears: each move's length, distance and repeats.
    static constexpr float kJoltDuration = 0.1f;
    static constexpr float kJoltDistance = 12.0f;
    static constexpr int kJoltLoops = 5;

    // Set up by ConversationScenePrefab.
    Ref<Image> _background;
    Ref<Node> _whaleBalloon;
    Ref<Node> _book;  // carries the "Book_Open" and "Book_Rest" clips
    Ref<Node> _agnesObject, _albertObject;
    Ref<Image> _agnesCostumeImage, _albertCostumeImage;
    Ref<Node> _agnesBubbleObject, _albertBubbleObject;
    Ref<Text> _agnesText, _albertText;
    Ref<Node> _touchObject;
    Ref<Button> _nextButton;

    int _processIndex = 0;
    Enums::ConversationType _cType = Enums::ConversationType::Opening;

    void Start() override;

    // Starts `cType` from its first line, whatever was on show.
    void SetConversation(Enums::ConversationType cType);
    // The tap: runs the script's next step one frame later.
    void NextButton();
    // The back key acts as a tap and keeps the conversation's handler registered.
    void BackButtonEvent();
    void CloseUI();
    void SetOnUI();

    // A step is running or waiting (the book opening, the jolt); taps are ignored until it ends.
    bool IsStepRunning() const { return _isStepRunning; }

  private:
    Routine ProcessStep();
    Routine OpeningStep();
    void DesertOpenStep();
    void DesertMeetStep();
    void EndingStep();

    void AgnesLine(Enums::ExpressionType ex, std::string_view id, bool albertSound = false);
    void AlbertLine(Enums::ExpressionType ex, std::string_view id, bool hideAgnesBubble = true);
    // The desert opening's two fixed lines, shown as written in every language.
    void AgnesFixedLine(Enums::ExpressionType ex, std::string_view text);
    void SetAgnesPicture(Enums::ExpressionType ex);
    void Jolt(Node& target);
    void LeaveForWorld();

    // The board starts without the start boost.
    void StartBoard();

    bool _isStepRunning = false;
    // Set by CloseUI until the next script starts: the fading panel still takes taps.
    bool _isClosing = false;
};
