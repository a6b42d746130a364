#pragma once
// The capture panel over a finished board: a viewfinder through which the player turns the board
// by dragging, a shutter that flashes, photographs the board as a polaroid with the country and
// the date, stores it as the country's photo file and sends the polaroid flying into the album
// button. Opened by the result panel's camera button; one per in-game scene, reached through
// `_instance`.

#include <string>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SceneInstance.h"
#include "ui/PanelController.h"
#include "world/SceneScreens.h"

class Button;
class CanvasGroup;
class Node;
class RawImage;
class Text;
class TextLocalizationController;

class CaptureUIController : public RegisteredInstance<CaptureUIController, PanelController> {
  public:
    static constexpr float kMinAngle = 15.0f, kMaxAngle = 75.0f;
    static constexpr float kDragDegreesPerUnit = 0.05f;
    // The layout's board stands a quarter turn from the angle window's frame, so the yaw window
    // is counted from that quarter.
    static constexpr float kYawQuarter = -90.0f;
    // The middle of the board's base, in the base's own frame: what a turn keeps in place.
    static inline const Vector3 kBoardCentre{0.0f, -1.0f, 0.0f};
    static constexpr float kPolaroidDelay = 1.0f, kPolaroidFlight = 0.5f;

    static CaptureUIController& Create(Node& parent);

    // The game it photographs (the board's pivot, the result it goes back to) and the scene's
    // blur, given by its scene.
    SceneScreens _screens;

    void Awake() override;
    void Start() override;

    void SetOnUI();
    void CloseUI();
    // Hides the panel or shows it again without closing it (the album over it).
    void HideUI(bool isHide);
    void BackButtonEvent();
    void ButtonActiveOnOff(bool isOn);

    // Pointer positions in screen pixels.
    void OnBeginDrag(Vector2 position);
    void OnDrag(Vector2 position);
    void OnEndDrag();

    // New local angles of the pivot after a drag step (pitch and yaw clamped to the window).
    static Vector3 TurnedAngles(Vector3 euler, float rotationX, float rotationY);
    static std::string PhotoPath(int countrySlot);

    bool IsHidden() const { return _isHidden; }
    const std::string& GetScreenShotPath() const { return _screenShotPath; }

    Button* _photoLibraryButton = nullptr;
    Node* _photoLibraryNoti = nullptr;
    Button* _closeButton = nullptr;
    Button* _captureButton = nullptr;
    // Opens the share preview of the board as it is framed now.
    Button* _shareButton = nullptr;
    Node* _viewFinder = nullptr;
    Node* _polaroidObject = nullptr;
    Node* _frameObject = nullptr;
    RawImage* _rawImage = nullptr;
    TextLocalizationController* _countryName = nullptr;
    Text* _dateText = nullptr;
    CanvasGroup* _canvasGroup = nullptr;

  private:
    Routine MakePolaroidCoroutine();
    void Shutter();
    void TurnPivot(float rotationX, float rotationY);
    void RestorePivot();
    void RememberPivot(Node& pivot);
    void FitViewFinder();
    // The polaroid's offset that puts it on the album button.
    Vector3 AlbumTarget() const;

    std::string _screenShotPath;
    float _screenWidthRatio = 1, _screenHeightRatio = 1;
    float _beginX = 0, _beginY = 0, _currentX = 0, _currentY = 0;
    bool _isHidden = false;
    bool _hasPivotStart = false;
    bool _restoreBlur = false;
    Vector3 _pivotStart{0, 0, 0};
    Vector3 _pivotStartPosition{0, 0, 0};
    Vector3 _boardCentre{0, 0, 0};
};
