#include "photo/ShareUIController.h"

#include <filesystem>
#include <memory>

#include "audio/AudioManager.h"
#include "data/GameData.h"
#include "localization/TextLocalizationController.h"
#include "photo/PhotoFraming.h"
#include "photo/ShareActionController.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/RenderTexture.h"
#include "platform/Screen.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/AndroidBackButtonManager.h"
#ifndef __EMSCRIPTEN__
#include "platform/services/desktop/DesktopShare.h"
#endif

namespace {

constexpr const char* kTapSound = "Sounds/New_Sound/UI_BUTTON_TOUCH";
using Callback = AndroidBackButtonManager::VoidCallback;

// One render of `camera` at the screen's size, cut to `rect` (pixels from the bottom-left).
Texture2D RenderCut(Camera& camera, const Rect& rect) {
    camera.targetTexture = std::make_shared<RenderTexture>(Screen::width(), Screen::height(), 24);
    camera.Render();
    Texture2D picture = camera.targetTexture->ReadPixels(rect);
    camera.targetTexture.reset();
    return picture;
}

#ifndef __EMSCRIPTEN__
size_t FilesIn(const std::filesystem::path& folder) {
    std::error_code error;
    size_t n = 0;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) ++n;
    return n;
}
#endif

}  // namespace

void ShareUIController::Awake() {
    _screenShotPath = (Application::persistentDataPath() / "TempScreenShot.png").string();
}

void ShareUIController::Start() {
    if (_closeButton)
        _closeButton->AddListener([this] {
            AudioManager::GetSharedInstance().PlaySimpleSound(kTapSound);
            CloseUI();
        });
    if (_instaButton)
        _instaButton->AddListener([this] {
            AudioManager::GetSharedInstance().PlaySimpleSound(kTapSound);
            StartRoutine(SharePictureCoroutine(), "SharePictureCoroutine");
        });
    CloseOnStart();
}

void ShareUIController::SetOnUI() {
    SetOnPanel(true);
    if (_countryName)
        _countryName->SetLocalizationString("Country_" + std::to_string(GameData::GetSelectedCountryIndex()));
    StartRoutine(SharePolaroidCoroutine(), "SharePolaroidCoroutine");
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &ShareUIController::BackButtonEvent));
}

void ShareUIController::CloseUI() {
    ClosePanel();
    AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &ShareUIController::BackButtonEvent));
}

void ShareUIController::BackButtonEvent() {
    CloseUI();
}

Routine ShareUIController::SharePolaroidCoroutine() {
    co_await EndOfFrame();
    Camera* camera = Camera::main();
    if (!camera) {
        Debug::LogError("SharePolaroidCoroutine: no main camera in the scene");
        co_return;
    }
    const PhotoFrame f = PhotoFraming::Share(Screen::width(), Screen::height());
    Texture2D picture = RenderCut(*camera, {static_cast<float>(f.x), static_cast<float>(f.y),
                                            static_cast<float>(f.width), static_cast<float>(f.height)});
    if (_rawImage) {
        _rawImage->texture = picture.ToSprite("SharePolaroid");
        _rawImage->color = Color::White();
    }
    picture.EncodeToPNG(_screenShotPath);
}

Routine ShareUIController::SharePictureCoroutine() {
    co_await EndOfFrame();
    if (!_uiCamera || !_rawImage) {
        Debug::LogError("SharePictureCoroutine: the share preview has no interface camera or picture");
        co_return;
    }
    // The whole card, frame and caption with the photo, as the player sees it.
    RectTransform* rect = _pictureArea ? _pictureArea : _rawImage->node().GetComponent<RectTransform>();
    if (!rect) co_return;
    if (!RenderCut(*_uiCamera, rect->screenRect()).EncodeToPNG(_screenShotPath)) co_return;
#ifdef __EMSCRIPTEN__
    ShareActionController::ShareActionWithScreenShot("", "", _screenShotPath);  // the share sheet answers
#else
    // The desktop's share is a copy into the pictures folder: told only when a copy is there.
    const size_t before = FilesIn(DesktopShare::ShareFolder());
    ShareActionController::ShareActionWithScreenShot("", "", _screenShotPath);
    if (FilesIn(DesktopShare::ShareFolder()) > before) StartRoutine(ToastRoutine(), "ToastRoutine");
#endif
}

Routine ShareUIController::ToastRoutine() {
    if (!_toast) co_return;
    auto* group = _toast->GetComponent<CanvasGroup>();
    Ref<Node> toast(_toast);
    Tween::Kill(*_toast);
    _toast->SetActive(true);
    if (group) {
        group->alpha = 0;
        Tween::Fade(*group, 1.0f, 0.2f, Ease::OutQuad);
    }
    co_await Wait(kToastSeconds);
    if (!toast) co_return;
    if (group) Tween::Fade(*group, 0.0f, 0.4f, Ease::InQuad).OnComplete([toast] {
        if (toast) toast->SetActive(false);
    });
}
