#pragma once
// Runs one game in the in-game scene: decides how the scene begins (story, tutorial, start-boost
// offer or straight to the board), sets the board up, turns swipes and arrow keys into moves, runs
// each turn in its fixed order, applies the tier-up item to the block the player taps, notices the
// landmark and plays its celebration, and ends each turn on the board (which tells a stuck board
// to the game-over panel). It owns no board data and no screen: it works on the board of its
// play context and tells the screens what happened through its listeners. One per in-game scene,
// reached through `_instance` while it is loaded (the photo screens find it there).

#include <functional>

#include "board/Direction.h"
#include "board/PlayContext.h"
#include "board/PlayEvents.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SceneInstance.h"

class BlockController;
class Camera;
class TileController;

class PlaySceneManager : public RegisteredInstance<PlaySceneManager>, public BoardListener {
  public:
    static constexpr float kSwipeDistance = 50.0f;
    static constexpr float kRespawnDelay = 0.15f;

    // The board and camera it plays on; it listens to the board.
    void SetPlayContext(const PlayContext& play);
    void AddListener(PlaySessionListener& listener) { _listeners.Add(listener); }
    void RemoveListener(const PlaySessionListener& listener) { _listeners.Remove(listener); }
    // The play lesson's current step, for the swipe each waiting step accepts.
    std::function<int()> _lessonStep;

    void OnDestroy() override;
    void Update() override;

    // What the board reports.
    void OnTreasureTierReached() override { _isQuizMode = true; }
    void OnTreasureShown() override { _isQuizMode = false; }
    void OnInputHeld(bool held) override { _isInputEnable = !held; }

    // How the game begins; the play screen calls it once its controls are wired.
    void StartScene();
    void BoardSetting(bool isStartBoost, int tier);
    void RegenerateGame();

    // The touch surface over the board, with the pointer in screen pixels.
    void PointerDown(Vector2 position);
    void PointerUp();
    void OnDrag(Vector2 position);
    void ProcessSwipe(Direction dir);
    // The play lesson's surface: only the swipe its waiting step asks for starts a turn.
    void TutorialPointerDown(Vector2 position);
    void TutorialPointerUp();
    void TutorialOnDrag(Vector2 position);

    void ApplyMagicStick(BlockController* block);
    void SetOnOffEvolveMode(bool isOn);
    void SetOnOffDestroyMode(bool isOn);
    void SetIsQuizMode(bool isOn) { _isQuizMode = isOn; }
    void SetIsMagicStickMode(bool isOn) { _isMagicStickMode = isOn; }
    void SetIsSkillMode(bool isOn) { _skillModeTouchDown = isOn; }
    void SetOnOffInput(bool isOn) { _isInputEnable = isOn; }
    void CheckGameClear();

    // Read by the screens and tests.
    bool IsInputEnable() const { return _isInputEnable; }
    bool IsTurnRunning() const { return IsRoutineRunning(kTurnRoutine); }
    PlayBoardController* GetPlayBoard() const;

    Camera* _mainCam = nullptr;
    Vector3 _startPos{0, 0, 0}, _oldPos{0, 0, 0};
    bool _isInputEnable = false;
    Direction _keptKey = Direction::None;  // an arrow key pressed during a turn
    bool _isSwipeStart = false;
    bool _isEvolveMode = false;
    bool _isDestroyMode = false;
    bool _isQuizMode = false;
    bool _isMagicStickMode = false;
    bool _skillModeTouchDown = false;
    bool _isZoomIn = false;
    TileController* _touchedTile = nullptr;

  private:
    static constexpr const char* kTurnRoutine = "ProcessSwipeCoroutine";
    Routine BoardSettingRoutine(bool isStartBoost, int tier);
    Routine ProcessSwipeCoroutine(Direction dir);
    Routine DelayApplyMagicStick(Ref<BlockController> block);
    Routine BgmDuckRoutine();
    Routine ZoomOutAction();
    void ReadArrowKeys();
    void ReadPickingTap();
    TileController* TileUnderPointer() const;
    void TapOnBlockInEvolveMode(BlockController& block);
    void TapOnBlockInDestroyMode(BlockController& block);
    int LessonStep() const { return _lessonStep ? _lessonStep() : 0; }

    PlayContext _play;
    ListenerList<PlaySessionListener> _listeners;
};
