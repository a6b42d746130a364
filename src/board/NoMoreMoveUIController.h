#pragma once
// The game-over panel: opens when a swipe moves nothing and no move remains (the board reports
// it at the turn's end). The player can go back to the board to use an item, or end the game with
// one more long diagonal swipe, which opens the result. One per in-game scene, registered in
// `_instance` while it is loaded.

#include "board/PlayContext.h"
#include "board/PlayEvents.h"
#include "platform/Math.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Button;

class NoMoreMoveUIController : public RegisteredInstance<NoMoreMoveUIController, PanelController>,
                               public BoardListener {
  public:
    static NoMoreMoveUIController& Create(Node& parent);
    // The screen, result and camera it works with; it listens to the board.
    void SetPlayContext(const PlayContext& play);
    void OnTurnEnd(const TurnEnd& turn) override {
        if (turn.stuck) SetOnUI(false);
    }

    void Start() override;
    void OnDestroy() override;

    void SetOnUI(bool isEndGame);
    void PointerDown(Vector2 position);
    void PointerUp();
    void OnDrag(Vector2 position);
    void CloseUI();
    void BackButtonEvent() { CloseUI(); }
    bool IsInputEnable() const { return _isInputEnable; }

    Button* _shopButton = nullptr;
    Button* _returnToGameButton = nullptr;
    Button* _goToWorldButton = nullptr;

  private:
    void EndGame();
    void CameraToPlay();
    void ShowMainUI(bool isOn);
    PlayContext _play;
    bool _isInputEnable = false;
    bool _isSwipeStart = false;
    Vector3 _startPos{0, 0, 0}, _oldPos{0, 0, 0};
};
