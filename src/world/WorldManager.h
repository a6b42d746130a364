#pragma once
// The one controller of the globe: from the stored progress it decides which countries show open,
// which stepping stones stand and which country faces the camera; it plays the sequence that opens
// the next country after a landmark was built; it turns the globe to the country the player picks;
// and it moves the camera for the credits. Built by WorldPrefab; one per world scene, registered
// in `_instance` while the scene is loaded.

#include <array>
#include <functional>
#include <vector>

#include "data/Enums.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/SceneInstance.h"

class Camera;

class WorldManager : public RegisteredInstance<WorldManager> {
public:
    // Opens the treasure tutorial on its world page (the scene gives it).
    std::function<void()> _openTreasureTutorial;

    static constexpr int kStonesPerLeg = 5;

    // Scene references, set by the prefab.
    std::array<Ref<Node>, 8> _countryTransform;
    Ref<Node> _earthObject;
    Ref<Node> _worldAnchor;
    Ref<Node> _mainCamIdleTransform;
    Ref<Node> _mainCamCreditTransform;
    Ref<Node> _whaleBalloon;
    Ref<Node> _whaleBalloon_Landing_Pos;
    std::vector<Ref<Node>> _activeObject;
    std::vector<Ref<Node>> _steppingStones;
    std::vector<Ref<Node>> _lockCountryList;
    std::vector<Ref<Node>> _openCountryList;
    Ref<Node> _openEffectObject;
    Vector3 _downPosition{0, 0, -0.2f};

    void Awake() override;
    void Start() override;
    void Update() override;

    // Turns the globe, frame by frame, until `country` faces the camera. Slots 0 to 7.
    void SetFocusingCountry(Enums::Country country);
    void SetFocusingCountry(int slot) { SetFocusingCountry(static_cast<Enums::Country>(slot)); }
    // The country slot whose marker faces the camera most directly now.
    int GetNearestCountry() const;
    void WorldStartCameraAction(float duration, Ease ease);
    void WorldCreditCameraAction();

    bool IsNewCountryRotation() const { return _isNewCountryRotation; }
    bool IsRotate() const { return _isRotate; }
    Node* GetTargetTransform() const { return _targetTransform.Get(); }
    Camera* GetMainCamera() const { return _mainCam.Get(); }

private:
    Routine ClearActionCoroutine(int c);
    void SetGlobeOrientation(int slot);
    void PlaceBalloon();
    // Raises the stones below `count` and lowers the rest.
    void SetStones(int count);
    void SetStone(int index, bool isRaised);
    void SetLocks(int hiddenCount);
    void SetOpenMarkers(int lastShown);
    void RaiseStone(int index);
    void StartTreasureTutorial();
    void AskContinue();

    Ref<Node> _targetTransform;
    Ref<Camera> _mainCam;
    bool _isNewCountryRotation = false;
    bool _isRotate = false;
};
