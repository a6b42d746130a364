#include "photo/CaptureUIController.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "audio/AudioManager.h"
#include "board/PlayBoardController.h"
#include "board/ResultUIController.h"
#include "data/GameData.h"
#include "localization/TextLocalizationController.h"
#include "photo/FlashUIController.h"
#include "photo/PhotoFraming.h"
#include "photo/PhotoUIController.h"
#include "photo/ShareUIController.h"
#include "platform/Application.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/RenderTexture.h"
#include "platform/Screen.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

constexpr const char* kTapSound = "Sounds/New_Sound/UI_BUTTON_TOUCH";
constexpr const char* kCloseSound = "Sounds/New_Sound/UI_POPUP_CLOSE";
constexpr const char* kShutterSound = "Sounds/New_Sound/CAMERA_SHUTTER";

void PlaySound(const char* path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

using Callback = AndroidBackButtonManager::VoidCallback;

// Angles as signed degrees, so the window's bounds compare with what the rotation holds.
float Signed(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Node* CapturePivot(const PlayContext& play) {
    auto* board = play.board.Get();
    return board ? board->GetCapturePivot() : nullptr;
}

void SetShown(Node* node, bool on) {
    if (node) node->SetActive(on);
}

}  // namespace

void CaptureUIController::Awake() {
    const float units = 1.0f / Canvas::ScaleFactor();
    _screenWidthRatio = units;
    _screenHeightRatio = units;
}

void CaptureUIController::Start() {
    _screenShotPath = PhotoPath(GameData::GetSelectedCountryIndex());
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySound(kTapSound);
            CloseUI();
        });
    if (_photoLibraryButton)
        _photoLibraryButton->AddListener([this] {
            PlaySound(kTapSound);
            if (auto* album = PhotoUIController::_instance.Get()) album->SetOnUI();
            GameData::SetPhotoNoti(false);
            SetShown(_photoLibraryNoti, false);
        });
    if (_captureButton) _captureButton->AddListener([this] { Shutter(); });
    if (_shareButton)
        _shareButton->AddListener([] {
            PlaySound(kTapSound);
            if (auto* share = ShareUIController::_instance.Get()) share->SetOnUI();
        });
    SetShown(_photoLibraryNoti, GameData::GetPhotoNoti());
    CloseOnStart();
}

std::string CaptureUIController::PhotoPath(int countrySlot) {
    return (Application::persistentDataPath() /
            (std::string(Enums::CountryName(static_cast<Enums::Country>(countrySlot))) + "_ScreenShot.png"))
        .string();
}

void CaptureUIController::SetOnUI() {
    SetOnPanel(true);
    HideUI(false);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &CaptureUIController::BackButtonEvent));
    SetShown(_viewFinder, true);
    SetShown(_polaroidObject, false);
    FitViewFinder();
    // The photo is of the sharp board: the result's blur goes while the camera is up.
    Camera* camera = Camera::main();
    Blur* blur = camera ? camera->node().GetComponent<Blur>() : nullptr;
    _restoreBlur = blur && blur->enabled();
    _screens.BlurScene(false);
    if (Node* pivot = CapturePivot(_screens.play); pivot && !_hasPivotStart) RememberPivot(*pivot);
}

void CaptureUIController::CloseUI() {
    ClosePanel();
    // The board goes back to how the play screen shows it, so its swipes read the same again.
    RestorePivot();
    if (_restoreBlur) _screens.BlurScene(true);
    _restoreBlur = false;
    if (auto* result = _screens.play.result.Get()) result->SetHideUIPanel(false);
    PlaySound(kCloseSound);
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &CaptureUIController::BackButtonEvent));
}

void CaptureUIController::BackButtonEvent() {
    CloseUI();
}

void CaptureUIController::HideUI(bool isHide) {
    _isHidden = isHide;
    if (!_canvasGroup) return;
    _canvasGroup->alpha = isHide ? 0.0f : 1.0f;
    _canvasGroup->blocksRaycasts = !isHide;
    _canvasGroup->interactable = !isHide;
}

void CaptureUIController::ButtonActiveOnOff(bool isOn) {
    for (Button* button : {_closeButton, _photoLibraryButton, _captureButton, _shareButton})
        if (button) button->interactable = isOn;
}

void CaptureUIController::Shutter() {
    PlaySound(kShutterSound);
    SetShown(_viewFinder, true);
    SetShown(_polaroidObject, false);
    if (auto* flash = FlashUIController::_instance.Get()) flash->SetOnUI();
    ButtonActiveOnOff(false);
    StartRoutine(MakePolaroidCoroutine(), "MakePolaroidCoroutine");
}

Routine CaptureUIController::MakePolaroidCoroutine() {
    Debug::Log("MakePolaroidCoroutine");
    co_await EndOfFrame();
    if (_polaroidObject) {
        _polaroidObject->transform.SetLocalPosition({0, 0, 0});
        _polaroidObject->transform.SetLocalScale(Vector3(1.0f));
    }

    const int w = Screen::width(), h = Screen::height();
    const PhotoFrame frame = PhotoFraming::Capture(w, h);
    Camera* camera = Camera::main();
    if (!camera) {
        Debug::LogError("MakePolaroidCoroutine: no main camera in the scene");
        ButtonActiveOnOff(true);
        co_return;
    }
    auto picture = std::make_shared<Texture2D>();
    {
        camera->targetTexture = std::make_shared<RenderTexture>(w, h, 24);
        camera->Render();
        *picture = camera->targetTexture->ReadPixels(
            {static_cast<float>(frame.x), static_cast<float>(frame.y), static_cast<float>(frame.width),
             static_cast<float>(frame.height)});
        camera->targetTexture.reset();  // the render target goes back at once
    }
    if (!picture->EncodeToPNG(_screenShotPath)) {
        // Logged by the encoder; the old photo (if any) is still in place and its date stays with it.
        ButtonActiveOnOff(true);
        co_return;
    }
    if (_rawImage) {
        _rawImage->texture = picture->ToSprite("Polaroid");
        _rawImage->color = Color::White();
    }
    SetShown(_viewFinder, false);
    SetShown(_polaroidObject, true);

    const Enums::Country country = GameData::GetSelectedCountry();
    GameData::SetPhotoDate(country, std::chrono::system_clock::now());
    if (_countryName)
        _countryName->SetLocalizationString("Country_" + std::to_string(static_cast<int>(country)));
    if (_dateText) _dateText->text = GameData::GetPhotoDate(country).substr(0, 10);
    SetShown(_photoLibraryNoti, true);
    GameData::SetPhotoNoti(true);

    co_await Wait(kPolaroidDelay);
    if (!_polaroidObject) {
        ButtonActiveOnOff(true);
        co_return;
    }
    Ref<CaptureUIController> self(this);
    Ref<RawImage> image(_rawImage);
    Ref<Node> card(_polaroidObject);
    // Into the album button, where the new photo now waits.
    Tween::Scale(*_polaroidObject, 0.08f, kPolaroidFlight, Ease::Spring);
    Tween::LocalMove(*_polaroidObject, AlbumTarget(), kPolaroidFlight, Ease::Spring)
        .OnComplete([self, image, card] {
            if (card) card->SetActive(false);   // it is in the album now
            if (image) image->texture.reset();  // the picture is given back once it has left
            if (self) self->ButtonActiveOnOff(true);
        });
}

void CaptureUIController::FitViewFinder() {
    auto* rect = _viewFinder ? _viewFinder->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    // The marks stand around what the photo will hold, on any window's shape.
    const PhotoFrame f = PhotoFraming::Capture(Screen::width(), Screen::height());
    const float k = Canvas::ScaleFactor();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
    rect->sizeDelta = {f.width / k, f.height / k};
    rect->anchoredPosition = {(f.x + f.width * 0.5f - Screen::width() * 0.5f) / k,
                              (f.y + f.height * 0.5f) / k};
    if (Node* frame = _frameObject) {
        if (auto* marks = frame->GetComponent<RectTransform>())
            marks->sizeDelta = rect->sizeDelta - Vector2(60, 82);
    }
    if (Node* hint = _viewFinder->Find("Hint")) {
        if (auto* hintRect = hint->GetComponent<RectTransform>())
            hintRect->anchoredPosition = {0, rect->sizeDelta.y / 2 - 106};
    }
}

Vector3 CaptureUIController::AlbumTarget() const {
    auto* card = _polaroidObject ? _polaroidObject->GetComponent<RectTransform>() : nullptr;
    auto* album = _photoLibraryButton ? _photoLibraryButton->node().GetComponent<RectTransform>() : nullptr;
    if (!card || !album) return {-2.0f * Screen::width() * _screenWidthRatio, 0, 0};
    const Vector2 d = album->canvasRect().center() - card->canvasRect().center();
    return {d.x, d.y, 0};
}

void CaptureUIController::OnBeginDrag(Vector2 position) {
    _beginX = position.x * _screenWidthRatio;
    _beginY = position.y * _screenHeightRatio;
}

void CaptureUIController::OnDrag(Vector2 position) {
    const float x = position.x * _screenWidthRatio, y = position.y * _screenHeightRatio;
    _currentX = _beginX - x;
    _currentY = _beginY - y;
    TurnPivot(_currentX * kDragDegreesPerUnit, _currentY * kDragDegreesPerUnit);
    _beginX = x;
    _beginY = y;
}

void CaptureUIController::OnEndDrag() {
    _beginX = 0;
    _beginY = 0;
}

Vector3 CaptureUIController::TurnedAngles(Vector3 euler, float rotationX, float rotationY) {
    const float pitch = std::clamp(Signed(euler.x) - rotationY, kMinAngle, kMaxAngle);
    const float yaw =
        std::clamp(Signed(euler.y) + rotationX, kMinAngle + kYawQuarter, kMaxAngle + kYawQuarter);
    return {pitch, yaw, euler.z};
}

void CaptureUIController::TurnPivot(float rotationX, float rotationY) {
    Node* pivot = CapturePivot(_screens.play);
    if (!pivot) {
        Debug::LogError("CaptureUIController: the board has no capture pivot");
        return;
    }
    if (!_hasPivotStart) RememberPivot(*pivot);
    pivot->transform.SetLocalEulerAngles(
        TurnedAngles(pivot->transform.localEulerAngles(), rotationX, rotationY));
    // The pivot sits under the board: turning it alone would swing the board sideways, so it moves
    // to keep the board's centre where it was.
    if (Node* stage = pivot->Find("StageBase")) {
        const Vector3 drift = stage->transform.TransformPoint(kBoardCentre) - _boardCentre;
        pivot->transform.SetPosition(pivot->transform.position() - drift);
    }
}

void CaptureUIController::RememberPivot(Node& pivot) {
    _pivotStart = pivot.transform.localEulerAngles();
    _pivotStartPosition = pivot.transform.localPosition();
    Node* stage = pivot.Find("StageBase");
    _boardCentre = stage ? stage->transform.TransformPoint(kBoardCentre) : pivot.transform.position();
    _hasPivotStart = true;
}

void CaptureUIController::RestorePivot() {
    Node* pivot = CapturePivot(_screens.play);
    if (!_hasPivotStart || !pivot) return;
    pivot->transform.SetLocalEulerAngles(_pivotStart);
    pivot->transform.SetLocalPosition(_pivotStartPosition);
    _hasPivotStart = false;
}
