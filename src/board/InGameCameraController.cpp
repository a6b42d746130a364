#include "board/InGameCameraController.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace {
constexpr float kZoomSeconds = 1.5f;
constexpr float kFirstSwaySeconds = 4.0f;
constexpr float kSwaySeconds = 8.0f;
constexpr float kTurnRate = 3.0f;
const Vector3 kZoomOffset{0, 5, -5};
constexpr float kCloseUpMargin = 1.25f;
}  // namespace

void InGameCameraController::Awake() {
    _mainCamAnchor = node().parent();
}

void InGameCameraController::Start() {
    if (!_mainCamera) _mainCamera = Camera::main();
    if (_mainCamera) {
        _originPos = _mainCamera->transform().position();
        _originRotate = _mainCamera->transform().localRotation();
    }
    AdaptToScreen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void InGameCameraController::AdaptToScreen(float width, float height) {
    const float r = height > 0 ? width / height : kDesignRatio;
    if (r < kDesignRatio) {
        const float k = (kDesignRatio - r) / kTallScreenRatioSpan;
        const Vector3 offset = (_iphoneXOriginCameraPos - _originPos) * k;
        _inPlayCameraPos = _originPos + offset;
        _creditCameraPos = _originCreditCameraPos + offset;
        _noMoreMoveCameraPos = _originNoMoreCameraPos + offset;
    } else {
        _inPlayCameraPos = _originPos;
        _creditCameraPos = _originCreditCameraPos;
        _noMoreMoveCameraPos = _originNoMoreCameraPos;
    }
    if (_mainCamera) _mainCamera->transform().SetPosition(_inPlayCameraPos);
}

void InGameCameraController::MoveCamera(Vector3 target, float duration) {
    if (!_mainCamera) return;
    Tween::Kill(_mainCamera->node());
    Tween::Move(_mainCamera->node(), target, duration, Ease::InOutQuad);
}

void InGameCameraController::PlayGameCameraAction(float duration) {
    MoveCamera(_inPlayCameraPos, duration);
}

void InGameCameraController::PlayNoMoreMoveCameraAction(float duration) {
    MoveCamera(_noMoreMoveCameraPos, duration);
}

void InGameCameraController::PlayCreditCameraAction(float duration) {
    MoveCamera(_creditCameraPos, duration);
}

Vector3 InGameCameraController::CloseUpPosition(Node& target, Vector3& aim) const {
    const Vector3 base = target.transform.position();
    aim = base;
    bool any = false;
    Bounds all;
    for (auto* renderer : target.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->node().activeInHierarchy() || !renderer->mesh) continue;
        const Bounds b = renderer->worldBounds();
        all = any ? Bounds{glm::min(all.min, b.min), glm::max(all.max, b.max)} : b;
        any = true;
    }
    if (!any || !_mainCamera) return base + kZoomOffset;
    // Aim at the landmark's middle height, from far enough that a sphere around it fits the narrower of the
    // two fields of view, with room for the sway and the turn that follows it.
    // Straight above the base, so the sway stays centred on the block.
    aim = {base.x, all.center().y, base.z};
    float radius = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{corner & 1 ? all.max.x : all.min.x, corner & 2 ? all.max.y : all.min.y,
                        corner & 4 ? all.max.z : all.min.z};
        radius = std::max(radius, glm::distance(p, aim));
    }
    const float halfV = glm::radians(_mainCamera->fieldOfView) * 0.5f;
    const float halfH = std::atan(std::tan(halfV) * _mainCamera->aspect());
    const float needed = radius * kCloseUpMargin / std::sin(std::min(halfV, halfH));
    const float distance = std::max(glm::length(kZoomOffset), needed);
    return aim + glm::normalize(kZoomOffset) * distance;
}

void InGameCameraController::SetZoomTarget(Node* target) {
    if (!target || !_mainCamera) return;
    _target = target;
    Vector3 aim;
    const Vector3 z = CloseUpPosition(*target, aim);
    _aimOffset = aim - target->transform.position();
    _leftAniPos = z + Vector3(-1.5f, 0, 0);
    _rightAniPos = z + Vector3(1.5f, 0, 0);
    Tween::Kill(_mainCamera->node());
    Tween::Move(_mainCamera->node(), z, kZoomSeconds, Ease::InOutQuad).OnComplete([this] {
        _isZoomInAction = true;
        Tween::Move(_mainCamera->node(), _rightAniPos, kFirstSwaySeconds, Ease::InOutQuad).OnComplete([this] {
            Sway(true);
        });
    });
}

void InGameCameraController::Sway(bool toLeft) {
    if (!_isZoomInAction || !_mainCamera) return;
    Tween::Move(_mainCamera->node(), toLeft ? _leftAniPos : _rightAniPos, kSwaySeconds, Ease::InOutQuad)
        .OnComplete([this, toLeft] { Sway(!toLeft); });
}

void InGameCameraController::SetZoomOut() {
    if (!_mainCamera) return;
    Tween::Kill(_mainCamera->node());
    _isZoomInAction = false;
    Tween::Move(_mainCamera->node(), _inPlayCameraPos, kZoomSeconds, Ease::InOutQuad);
}

void InGameCameraController::SetMainCamAnchorRotate(float angleY) {
    if (_mainCamAnchor)
        _mainCamAnchor->transform.SetRotation(glm::quat(glm::radians(Vector3(0, angleY - 45, 0))));
}

void InGameCameraController::LateUpdate() {
    if (!_mainCamera) return;
    Transform& cam = _mainCamera->transform();
    const float t = std::min(1.0f, kTurnRate * Time::deltaTime());
    Node* target = _target.Get();
    if (_isZoomInAction && target) {
        const Vector3 toTarget = target->transform.position() + _aimOffset - cam.position();
        if (glm::length(toTarget) < 1e-4f) return;
        const Vector3 forward = glm::normalize(glm::mix(cam.forward(), glm::normalize(toTarget), t));
        cam.LookAt(cam.position() + forward);
    } else {
        cam.SetLocalRotation(glm::slerp(cam.localRotation(), _originRotate, t));
    }
}
