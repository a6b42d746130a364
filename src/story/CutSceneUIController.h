#pragma once
#include <functional>
// The full-screen picture panel of the play scene that marks a step of the story: the opening of
// the journey (three pictures, one per tap), the arrival in the desert, the ending after the last
// country and the balloon flight back to the world map. It plays the scene's music, waits for a
// tap and hands over to the matching conversation, or, after the flight, to the world scene.
// Hidden until the play session or the result panel starts a cut scene; lives with its scene,
// registered in `_instance`.

#include <vector>

#include "data/Enums.h"
#include "platform/Object.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Button;
class RectTransform;
class Text;
class SpriteManager;

class CutSceneUIController : public RegisteredInstance<CutSceneUIController, PanelController> {
  public:
    // The scene's sprite list, for the portraits (given by the scene that builds it).
    Ref<SpriteManager> _sprites;

    // What follows once the story hands the board back (the in-game scene: the board is set up).
    std::function<void()> _onFinished;

    static constexpr double kTouchPromptDelay = 3.0;
    static constexpr double kFlightDelay = 0.5;
    static constexpr float kFlightDuration = 1.0f;
    static constexpr double kFlightToWorldDelay = 1.2;
    static constexpr int kOpeningPictureCount = 3;

    // Set up by CutScenePrefab.
    std::vector<Ref<Node>> _cutSceneList;  // one picture group per Enums::CutSceneType, by value
    std::vector<Ref<Text>> _titleList;     // the titles of the opening, the desert and the ending
    std::vector<Ref<Node>> _openingList;   // the opening's three pictures
    Ref<Node> _agnesObject;
    Ref<Node> _touchObject;
    Ref<Button> _nextButton;
    Ref<RectTransform> _whaleBalloonObject;
    Ref<RectTransform> _whaleBalloonPos;

    int _openIndex = 0;
    Enums::CutSceneType _type = Enums::CutSceneType::Opening;

    void Awake() override;
    void Start() override;

    void SetOnUI();
    void SetCutScene(Enums::CutSceneType type);
    // The tap: the next opening picture, the conversation, or nothing during the flight.
    void NextUI();
    // The back key acts as a tap and keeps the cut scene's handler registered.
    void BackButtonEvent();
    void CloseUI();

    static const char* CutSceneName(Enums::CutSceneType type);

  private:
    static constexpr const char* kTouchRoutine = "DelayedTouchOn";
    void ShowAgnes(Enums::CutSceneType type);
    void StartTouchPrompt();
    Routine DelayedTouchOn();
    Routine FlightToWorld();
    void StartConversation(Enums::ConversationType type);

    bool _isClosing = false;
};
