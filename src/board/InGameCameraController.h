#pragma once
// Moves the in-game scene's main camera between its fixed positions (play, game over, credits),
// adapts them to screens narrower than 16:9 on the first frame, and performs the landmark shot:
// the camera flies to the new landmark, keeps turning towards it and sways slowly from side to
// side until it is sent back. Sits on a child of the camera's anchor; one per in-game scene,
// reached through `_instance` while it is loaded.

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SceneInstance.h"

class Camera;

class InGameCameraController : public RegisteredInstance<InGameCameraController> {
  public:
    static constexpr float kDesignRatio = 0.5625f;
    // 16:9 less 1125 / 2436: how much narrower the tallest phone is.
    static constexpr float kTallScreenRatioSpan = 0.10067734f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void PlayGameCameraAction(float duration);
    void PlayNoMoreMoveCameraAction(float duration);
    void PlayCreditCameraAction(float duration);
    void SetZoomTarget(Node* target);
    void SetZoomOut();
    void SetMainCamAnchorRotate(float angleY);

    // The screen adaptation (the first frame runs it for the real screen).
    void AdaptToScreen(float width, float height);
    Vector3 GetInPlayCameraPos() const { return _inPlayCameraPos; }
    Vector3 GetNoMoreMoveCameraPos() const { return _noMoreMoveCameraPos; }
    Vector3 GetCreditCameraPos() const { return _creditCameraPos; }
    bool IsZoomInAction() const { return _isZoomInAction; }

    Camera* _mainCamera = nullptr;
    Node* _mainCamAnchor = nullptr;

  private:
    void MoveCamera(Vector3 target, float duration);
    void Sway(bool toLeft);
    // Where the close-up of `target` looks from, framing all of it on this screen; `aim` is the
    // point it looks at.
    Vector3 CloseUpPosition(Node& target, Vector3& aim) const;

    Vector3 _originPos{0, 20.5f, -13.44f};
    Quaternion _originRotate{1, 0, 0, 0};
    Vector3 _iphoneXOriginCameraPos{0, 22.7f, -15.7f};
    Vector3 _originCreditCameraPos{0, 27.2f, -13.44f};
    Vector3 _originNoMoreCameraPos{0, 22.2f, -13.44f};
    Vector3 _inPlayCameraPos{0, 20.5f, -13.44f};
    Vector3 _creditCameraPos{0, 27.2f, -13.44f};
    Vector3 _noMoreMoveCameraPos{0, 22.2f, -13.44f};
    Ref<Node> _target;
    Vector3 _leftAniPos{0, 0, 0}, _rightAniPos{0, 0, 0};
    Vector3 _aimOffset{0, 0, 0};  // from the target's position to the middle of its building
    bool _isZoomInAction = false;
};
