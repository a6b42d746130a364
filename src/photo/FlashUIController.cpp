#include "photo/FlashUIController.h"

#include "platform/Tween.h"
#include "platform/ui/Image.h"

namespace {
const Vector3 kParked{5000, 0, 0};
}

void FlashUIController::Start() {
    if (_flashImage) _flashImage->color.a = 0;
    CloseUI();
}

void FlashUIController::SetOnUI() {
    node().SetActive(true);
    transform().SetLocalPosition({0, 0, 0});
    if (!_flashImage) return;
    Tween::Kill(_flashImage->node());
    _flashImage->color.a = 1;
    StopRoutine("FlashCoroutine");
    StartRoutine(FlashCoroutine(), "FlashCoroutine");
}

Routine FlashUIController::FlashCoroutine() {
    co_await Wait(kFadeDelay);
    if (_flashImage) Tween::Fade(*_flashImage, 0, kFadeSeconds, Ease::OutQuad);
    co_await Wait(kFadeSeconds);
    CloseUI();
}

void FlashUIController::CloseUI() {
    transform().SetLocalPosition(kParked);
    node().SetActive(false);
}
