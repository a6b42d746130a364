#pragma once
// The share preview: the board as the capture panel frames it, on a polaroid, written to
// "TempScreenShot.png" as it opens; its share button photographs the polaroid as it stands on
// screen into the same file and hands it to the share function; on the desktop, where sharing
// is a copy into the pictures folder, a short toast says where it went. Opened from the capture panel;
// one per in-game scene, reached through `_instance`.

#include <string>

#include "platform/SceneInstance.h"
#include "ui/PanelController.h"

class Button;
class Camera;
class RawImage;
class RectTransform;
class TextLocalizationController;

class ShareUIController : public RegisteredInstance<ShareUIController, PanelController> {
  public:

    static ShareUIController& Create(Node& parent);

    void Awake() override;
    void Start() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();

    const std::string& GetScreenShotPath() const { return _screenShotPath; }

    Button* _closeButton = nullptr;
    Button* _instaButton = nullptr;
    RawImage* _rawImage = nullptr;
    TextLocalizationController* _countryName = nullptr;
    // The polaroid card around the picture: what the share button photographs.
    RectTransform* _pictureArea = nullptr;
    // Draws the canvases only, for the picture of the polaroid as shown.
    Camera* _uiCamera = nullptr;
    Node* _toast = nullptr;
    static constexpr float kToastSeconds = 2.0f;

  private:
    Routine SharePolaroidCoroutine();
    Routine SharePictureCoroutine();
    Routine ToastRoutine();

    std::string _screenShotPath;
};
