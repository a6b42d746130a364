#pragma once
// The "treasure found" panel over a blurred board, shown 1 s after the player builds the
// treasure's tier in its country. Its one button (and the back key) closes it into the quiz.
// One per in-game scene, hidden until the board opens it, registered in `_instance` while the
// scene is loaded.

#include "platform/SceneInstance.h"
#include "treasure/TreasureScreenLinks.h"
#include "ui/PanelController.h"

class BlurController;
class Button;

class FoundTreasureUIController : public RegisteredInstance<FoundTreasureUIController, PanelController> {
  public:

    static FoundTreasureUIController& Create(Node& parent);

    void Start() override;

    // `isQuiz` is the mode the quiz opens in when this panel closes.
    void SetOnUI(bool isQuiz);
    void CloseUI();

    Button* _quizButton = nullptr;
    // Set by the scene that holds the panel, with the scene's blur.
    TreasureScreenLinks _links;
    Ref<BlurController> _blur;
    bool _isQuiz = true;

  private:
    // Shown and not yet closed: a second tap in its closing clip opens no second quiz.
    bool _isOpen = false;
};
