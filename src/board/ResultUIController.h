#pragma once
// The end of a game in a country, in one of three kinds (0 after the landmark layout, 1 a journey
// that ended well, 2 stuck before the landmark), or the landmark layout itself, which records the
// country as completed. Offers the ways out: play again, the world map, the landmark's details, a
// photo or the next story scene. One per in-game scene, reached through `_instance`.

#include <functional>
#include <vector>

#include "board/PlayContext.h"
#include "board/PlayEvents.h"
#include "data/Enums.h"
#include "platform/Sprite.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Button;
class CanvasGroup;
class Image;
class FireworksShow;
class Text;
class TextLocalizationController;

class ResultUIController : public RegisteredInstance<ResultUIController, PanelController>,
                           public PlaySessionListener {
  public:
    static ResultUIController& Create(Node& parent);
    // The board whose highest building it shows; it listens to the session for the landmark.
    void SetPlayContext(const PlayContext& play);
    void OnLandmarkShown(bool completesNext) override {
        if (completesNext)
            SetFindLastBuilding();
        else
            SetOnUI(1);
    }
    // Opens the camera over the finished board (the in-game scene gives it).
    std::function<void()> _onCapture;

    void Start() override;
    void OnDestroy() override;
    // Once the landmark's picture settles at a new on-screen size (the panel popped in, the window
    // changed), the close-up is drawn again at that size.
    void LateUpdate() override;
    // The landmark picture's size in window pixels now: its rectangle through every scale above it.
    float CloseUpPixels() const;

    void SetOnUI(int clearIndex);
    void SetFindLastBuilding();
    void SetHideUIPanel(bool isHide);
    void CloseUI();
    void BackButtonEvent();
    // The kind last shown, -1 for the landmark layout, -2 before any.
    int GetShownKind() const { return _shownKind; }

    Node* _resultObject = nullptr;
    Text* _countryName = nullptr;
    Text* _resultScript = nullptr;
    Node* _foundLastBuildingObject = nullptr;
    Node* _popNode = nullptr;  // the box whose scale pops the panel in
    Image* _foundBuildingImage = nullptr;
    Text* _foundBuildingScript = nullptr;
    std::vector<SpritePtr> _buildingSpriteList;
    Image* _agnesImage = nullptr;
    Text* _scriptText = nullptr;
    Button* _goToMainButton = nullptr;
    Button* _restartButton = nullptr;
    Button* _continueButton = nullptr;
    Button* _moreButton = nullptr;
    Button* _captureButton = nullptr;
    Button* _nextButton = nullptr;
    CanvasGroup* _resultCanvasGroup = nullptr;
    // The panel's own confetti over a journey that ended well and over a landmark.
    FireworksShow* _fireworks = nullptr;
    // The landmark's details, given by the scene that has them; false when none opened.
    std::function<bool(int countryIndex, int buildingIndex)> _openBuildingDetail;

  private:
    Routine BgmFadeCoroutine(int type);
    // Continue: the landmark layout fades out, then the result opens.
    Routine ContinueCoroutine();
    void SetAgnes(Enums::ExpressionType expression);
    // The scene background's fireworks where it has them, the panel's own show and its sound.
    void Fireworks();
    void SetButtons(bool restartAndWorld, bool continueAndMore, bool next, bool capture);
    void FitCloseUp(int pixels);
    PlayContext _play;
    int _shownKind = -2;
    int _closeUpPixels = 0;     // the size the close-up was drawn at
    int _closeUpLastSeen = 0;   // its on-screen size the frame before, to wait until it settles
    // The landmark layout is fading out for the result: its buttons are spent.
    bool _isContinuing = false;
};
