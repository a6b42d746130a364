#include "ui/BlurController.h"

#include "data/Constants.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Time.h"

void BlurController::BlurOnOff(bool isOn) {
    Camera* camera = Camera::main();
    if (!camera) {
        Debug::LogWarning("BlurController: no main camera to blur");
        return;
    }
    Blur* blur = camera->node().GetComponent<Blur>();
    if (!blur) blur = &camera->node().AddComponent<Blur>();
    _blur = blur;
    blur->iterations = 0;
    blur->blurSpread = Constants::START_BLUR_SPREAD;
    blur->SetEnabled(true);
    _blurTimer = 0;
    _isBlurOn = isOn;
    _isBlurOff = !isOn;
    _isBlurComplete = false;
}

void BlurController::Update() {
    if (!_blur) return;
    if (_isBlurOn) {
        if (_blur->iterations > Constants::MAX_BLUR_ITERATIONS - 1) {
            _blur->iterations = Constants::MAX_BLUR_ITERATIONS;
            _isBlurOn = false;
            _isBlurComplete = true;
            return;
        }
        _blurTimer += Time::deltaTime();
        if (_blurTimer >= Constants::ITERATIONS_TICK) {
            ++_blur->iterations;
            _blurTimer = 0;
        }
    } else if (_isBlurOff) {
        _blur->SetEnabled(false);
        _isBlurOff = false;
    }
}
