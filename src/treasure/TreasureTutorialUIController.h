#pragma once
// The treasure hunt's introduction: Albert, in a speech bubble, walks the player from the world
// screen (a fixed treasure, the UK's dress at tier 5) into a UK game, points at the treasure's
// block when it is built, leads through the quiz and ends on the collection button. Its phases
// share one step number (MainWorld 0-3, InGame 10-13, InGame_Found 20-22, InGame_Quiz_End 30-33).
// Ending or skipping it grants dress 1, marks it done, starts the real hunt and returns to the
// world. One overlay in each of the world and in-game scenes, hidden until a phase opens it,
// registered in `_instance` while its scene is loaded.

#include "data/Enums.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SceneInstance.h"
#include "treasure/TreasureScreenLinks.h"
#include "ui/PanelController.h"

class Button;
class PopupUIController;
class Image;
class RectTransform;
class Text;
class SpriteManager;

class TreasureTutorialUIController : public RegisteredInstance<TreasureTutorialUIController, PanelController> {
  public:
    // The scene's sprite list, for the portraits (given by the scene that builds it).
    Ref<SpriteManager> _sprites;


    // Where each screen keeps the skip button clear of its own top buttons, from the top edge
    // those buttons are held to.
    static constexpr Vector2 kWorldSkipPosition{275, -185};
    static constexpr Vector2 kGameSkipPosition{130, -92};
    // Albert's bubble above him, from the bottom edge he stands on; raised above the board (from
    // the middle, where the board is) when the pointer would be under it.
    static constexpr Vector2 kBubbleHome{40, 477};
    static constexpr float kBubbleRaised = 330;

    static TreasureTutorialUIController& Create(Node& parent, Vector2 skipPosition);

    void Awake() override;
    void Start() override;

    void SetOnUI(Enums::TreasureTutorialType type);
    // The next button: one step on.
    void NextUI();
    int GetIndex() const { return _index; }
    Enums::TreasureTutorialType GetPhase() const { return _type; }
    // Shown in its place (a phase is running on screen).
    bool IsShown() const;
    void ClearTutorial();
    void CloseUI();
    void CancelSkip();
    // The back key asks whether to skip; No keeps the step.
    void BackButtonEvent();

    Image* _npcExpression = nullptr;
    Node* _bubbleObject = nullptr;
    Text* _npcText = nullptr;
    Node* _touchGuideObject = nullptr;
    Button* _nextButton = nullptr;
    Button* _skipButton = nullptr;
    Node* _background = nullptr;
    RectTransform* _guideObject = nullptr;
    Node* _playObject = nullptr;
    Button* _playButton = nullptr;

    // Set by the scene that holds the overlay, with the scene's message box (the skip question).
    TreasureScreenLinks _links;
    Ref<PopupUIController> _popup;

    int _index = 0;
    Enums::TreasureTutorialType _type = Enums::TreasureTutorialType::MainWorld;

  private:
    Routine NextUICoroutine(int step);
    void Talk(Enums::ExpressionType expression, const char* textId);
    void SetTalking(bool isOn);
    void PlaceGuide();
    void OpenSkipPopup(bool fromBackKey);
    void PlayButtonEvent();
    bool _isEnding = false;
};
