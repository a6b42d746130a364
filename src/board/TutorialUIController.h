#pragma once
// The play lesson of a new player's first game: Agnes explains the board in a speech bubble, a
// hand shows each swipe, the board is set up with fixed blocks, each of four swipes is accepted
// in one direction only (while a step waits for its swipe, the hand shows it again every 4 s
// without input), and the lesson ends with the undo button. The step number `_index` is
// its only state; the board and the play session read it. Ending or skipping the lesson marks it
// done and reloads the in-game scene for a normal first game. One per in-game scene, hidden
// until the session opens it; it follows the board and the session of its play context as their
// listener. Registered in `_instance`; nothing of it is saved.

#include <array>

#include "board/Direction.h"
#include "board/PlayContext.h"
#include "board/PlayEvents.h"
#include "data/Enums.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Button;
class Image;
class RectTransform;
class Text;

class TutorialUIController : public RegisteredInstance<TutorialUIController, PanelController>,
                             public BoardListener,
                             public PlaySessionListener {
  public:

    static constexpr int kUndoStep = 19;
    static constexpr int kLastStep = 24;
    static constexpr double kHandDemoSeconds = 2.2;
    static constexpr double kShortDelay = 0.5;
    static constexpr float kHandMoveSeconds = 1.0f;
    static constexpr int kHandMoveLoops = 2;
    // While a step waits for its swipe, the hand shows it again after this long without input.
    static constexpr double kHandRepeatSeconds = 4.0;

    // Set up by TutorialUIPrefab.
    Ref<Image> _npcExpression;
    Ref<Node> _bubbleObject;
    Ref<Text> _npcText;
    Ref<RectTransform> _buildingGuide;
    Ref<Node> _hand;  // over the board, in its frame
    Ref<Node> _touchGuideObject;
    Ref<Button> _nextButton;
    Ref<Button> _skipButton;
    Ref<Node> _background;

    int _index = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The board, session and screen the lesson plays on; it listens to the board and the session.
    void SetPlayContext(const PlayContext& play);
    void OnTurnEnd(const TurnEnd& turn) override;
    void OnLessonOpens() override { SetOnUI(); }
    // The undo button at the lesson's undo step moves the lesson on; false at any other step.
    bool TakeUndo();

    // Opens the lesson at step 1.
    void SetOnUI();
    // Raises the step and runs it one frame later.
    void NextUI();
    int GetIndex() const { return _index; }
    // The end of a lesson turn: the fixed spawn of the step, then the next step.
    void ProcessTutorialMove();
    // The back key asks whether to skip; so does the skip button.
    void BackButtonEvent();
    void CancelSkip();
    void SkipTutorial();

    // The swipe a waiting step accepts; None at every other step.
    static Direction WaitingDirection(int step);

  private:
    Routine NextUIAnimation(int step);
    Routine DelayedInscreaseIndex(double seconds);
    Routine DelayedInscreaseNextUI(double seconds);
    void RunStep(int step);
    void Bubble(Enums::ExpressionType expression, int line);
    // Agnes, her bubble, the touch guide and the tap area that goes with it.
    void SetTalking(bool isOn);
    void ShowTouchGuide(bool isOn);
    void HandDemonstration(char kind, bool again = false);
    void RepeatHandWhenIdle(bool waiting);
    void PlaceBuildingGuide();
    void OpenSkipPopup(bool fromBackKey);

    PlayContext _play;
    bool _isEnding = false;
    double _handIdleSeconds = 0;
    struct HandStart {
        Vector3 position{0, 0, 0}, euler{0, 0, 0};
        bool known = false;
    };
    std::array<HandStart, 3> _handStarts{};  // demonstrations A, B and C
};
