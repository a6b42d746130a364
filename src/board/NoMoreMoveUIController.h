#pragma once
// The game-over panel: opens when a swipe moves nothing and no move remains. The player can go
// back to the board to use an item, or end the game with one more long diagonal swipe, which
// opens the result. One per in-game scene, reached through `_instance` while it is loaded.

#include "platform/Math.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Button;

class NoMoreMoveUIController : public PanelController {
  public:
    static inline SceneInstance<NoMoreMoveUIController> _instance;

    static NoMoreMoveUIController& Create(Node& parent);

    void Awake() override;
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
    bool _isInputEnable = false;
    bool _isSwipeStart = false;
    Vector3 _startPos{0, 0, 0}, _oldPos{0, 0, 0};
};
