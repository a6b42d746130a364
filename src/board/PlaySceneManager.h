#pragma once
// Runs one game in the in-game scene: decides how the scene begins (story, tutorial, start-boost
// offer or straight to the board), sets the board up, turns swipes and arrow keys into moves, runs
// each turn in its fixed order, applies the tier-up item to the block the player taps, notices the
// landmark and plays its celebration, and hands a stuck board to the game-over panel. It owns no
// board data and no screen. One per in-game scene, reached through `_instance` while it is loaded.

#include "board/Direction.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SceneInstance.h"

class BlockController;
class Camera;
class TileController;

class PlaySceneManager : public Behaviour {
  public:
    static inline SceneInstance<PlaySceneManager> _instance;
    static constexpr float kSwipeDistance = 50.0f;
    static constexpr float kRespawnDelay = 0.15f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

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
    void RefreshItemButtons();
};
