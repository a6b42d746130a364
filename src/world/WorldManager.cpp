#include "world/WorldManager.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Time.h"
#include "world/WorldMainUIController.h"
#include "world/WorldUIController.h"

namespace {

// The angle between two Euler readings, across the 0/360 seam.
float EulerGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

}  // namespace

void WorldManager::Awake() {
    Application::targetFrameRate = 60;
    _mainCam = Camera::main();
}

void WorldManager::Start() {
    if (!_mainCam) _mainCam = Camera::main();
    _targetTransform = _countryTransform[0];
    const int clear = GameData::GetClearCountryIndex();
    const bool journeyDone = GameData::GetClearCountry() == Enums::Country::UK_2;
    const int lockCount = static_cast<int>(_lockCountryList.size());
    const int openCount = static_cast<int>(_openCountryList.size());

    if (GameData::GetIsClearAction() && journeyDone) {
        GameData::SetIsClearAction(false);
        SetGlobeOrientation(Constants::COUNTRY_COUNT - 1);
        PlaceBalloon();
        SetStones(kStonesPerLeg * clear);
        SetLocks(lockCount);
        SetOpenMarkers(openCount - 1);
    } else if (GameData::GetIsClearAction() && clear >= 0) {
        SetStones(kStonesPerLeg * clear);
        SetLocks(clear);
        SetOpenMarkers(clear);
        if (WorldMainUIController::_instance) WorldMainUIController::_instance->HideUI(true);
        StartRoutine(ClearActionCoroutine(clear), "ClearActionCoroutine");
    } else {
        const int n = journeyDone ? clear : clear + 1;
        SetStones(kStonesPerLeg * n);
        SetLocks(std::min(lockCount, n));
        SetOpenMarkers(std::min(openCount, n + 1) - 1);
        const int k = journeyDone ? GameData::GetSelectedCountryIndex() : clear + 1;
        SetGlobeOrientation(k);
        PlaceBalloon();
        const bool hasSavedBoard = GameData::GetPrevDataCount() > 0;
        if (GameData::GetCutSceneCount() == 3 && !GameData::GetIsTreasureTutorialClear() && !hasSavedBoard) {
            StartTreasureTutorial();
        } else if (hasSavedBoard) {
            AskContinue();
        }
    }

    AudioManager& audio = AudioManager::GetSharedInstance();
    audio.StopAudioSource(Enums::SoundKeyName(Enums::SoundKey::FireWork));
    audio.SetBgmVolume(1.0f);
    audio.PlayBGM(static_cast<int>(Enums::BGMType::LOBBY), 1.0f);
}

Routine WorldManager::ClearActionCoroutine(int c) {
    Debug::Log("ClearActionCoroutine");
    GameData::SetIsClearAction(false);
    SetGlobeOrientation(c);
    co_await Wait(0.5);

    _isNewCountryRotation = true;
    _targetTransform = _countryTransform[static_cast<size_t>(std::min(c + 1, Constants::COUNTRY_COUNT - 1))];
    co_await Wait(0.5);

    if (!GameData::GetIsTreasureTutorialClear() && c > 1) StartTreasureTutorial();
    co_await Wait(0.2);

    AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/BALLOON_NEXT_COUNTRY");
    if (_whaleBalloon && _whaleBalloon_Landing_Pos) {
        Ref<Node> balloon = _whaleBalloon;
        Ref<Node> earth = _earthObject;
        Tween::Kill(*_whaleBalloon);
        Tween::Move(*_whaleBalloon, _whaleBalloon_Landing_Pos->transform.position(), 1.0f, Ease::InOutQuad)
            .OnComplete([balloon, earth] {
                if (balloon && earth) balloon->SetParent(earth.Get(), true);
            });
    }
    for (int k = 0; k < kStonesPerLeg; ++k) {
        RaiseStone(kStonesPerLeg * c + k);
        co_await Wait(0.2);
    }

    if (c <= 5) {
        if (c < static_cast<int>(_lockCountryList.size()) && _lockCountryList[static_cast<size_t>(c)]) {
            _lockCountryList[static_cast<size_t>(c)]->SetActive(false);
        }
        // The point after the first clear where a store review may be asked for; it passes once.
        if (!GameData::GetIsRatingPopup()) GameData::SetIsRatingPopup(true);
    }
    if (_openEffectObject) _openEffectObject->SetActive(true);
    if (c + 1 < static_cast<int>(_openCountryList.size()) && _openCountryList[static_cast<size_t>(c + 1)]) {
        _openCountryList[static_cast<size_t>(c + 1)]->SetActive(true);
    }
    if (WorldMainUIController::_instance) WorldMainUIController::_instance->HideUI(false);
}

void WorldManager::Update() {
    if (!_worldAnchor || !_targetTransform) return;
    Transform& anchor = _worldAnchor->transform;
    const Quaternion target = _targetTransform->transform.rotation();
    const float dt = Time::deltaTime();
    if (_isNewCountryRotation) {
        anchor.SetRotation(glm::slerp(anchor.rotation(), target, std::min(1.0f, 2.0f * dt)));
        if (EulerGap(Math::EulerAngles(anchor.rotation()).x, Math::EulerAngles(target).x) < 0.02f) {
            _isNewCountryRotation = false;
            GameData::SetIsClearAction(false);
            SetFocusingCountry(std::min(GameData::GetClearCountryIndex() + 1, Constants::COUNTRY_COUNT - 1));
        }
    } else if (_isRotate) {
        Quaternion from = anchor.rotation();
        // The short way round: a quaternion and its negation are the same turn.
        if (glm::dot(from, target) < 0) from = -from;
        anchor.SetRotation(glm::normalize(glm::lerp(from, target, std::min(1.0f, 5.0f * dt))));
    }
}

void WorldManager::SetFocusingCountry(Enums::Country country) {
    const int slot = static_cast<int>(country);
    Debug::Log(std::string("SetFocusingCountry : ") + Enums::CountryName(country));
    if (slot < 0 || slot >= Constants::COUNTRY_COUNT) return;
    _targetTransform = _countryTransform[static_cast<size_t>(slot)];
    _isRotate = true;
}

int WorldManager::GetNearestCountry() const {
    if (!_worldAnchor || !_whaleBalloon_Landing_Pos) return 0;
    const Vector3 centre = _worldAnchor->transform.position();
    // The landing point sits before the focused country, so a marker's orientation carries its
    // country's surface direction onto the direction of the landing point.
    const Vector3 front = glm::normalize(_whaleBalloon_Landing_Pos->transform.position() - centre);
    const Quaternion globe = _worldAnchor->transform.rotation();
    int best = 0;
    float bestFacing = -2.0f;
    for (int i = 0; i < Constants::COUNTRY_COUNT; ++i) {
        const Ref<Node>& marker = _countryTransform[static_cast<size_t>(i)];
        if (!marker) continue;
        const Vector3 surface = glm::inverse(marker->transform.rotation()) * front;
        const float facing = glm::dot(globe * surface, front);
        if (facing > bestFacing) {
            bestFacing = facing;
            best = i;
        }
    }
    return best;
}

void WorldManager::WorldStartCameraAction(float duration, Ease ease) {
    if (!_mainCam || !_mainCamIdleTransform) return;
    Node& cam = _mainCam->node();
    Tween::Kill(cam);
    Tween::Move(cam, _mainCamIdleTransform->transform.position(), duration, ease);
    Tween::Rotate(cam, _mainCamIdleTransform->transform.localEulerAngles(), duration, ease);
}

void WorldManager::WorldCreditCameraAction() {
    if (!_mainCam || !_mainCamCreditTransform) return;
    Node& cam = _mainCam->node();
    Tween::Kill(cam);
    Tween::Move(cam, _mainCamCreditTransform->transform.position(), 1.0f, Ease::InOutQuad);
    Tween::Rotate(cam, _mainCamCreditTransform->transform.localEulerAngles(), 1.0f, Ease::InOutQuad);
}

void WorldManager::SetGlobeOrientation(int slot) {
    slot = std::clamp(slot, 0, Constants::COUNTRY_COUNT - 1);
    const Ref<Node>& marker = _countryTransform[static_cast<size_t>(slot)];
    if (_worldAnchor && marker) _worldAnchor->transform.SetRotation(marker->transform.rotation());
}

void WorldManager::PlaceBalloon() {
    if (!_whaleBalloon || !_whaleBalloon_Landing_Pos || !_earthObject) return;
    Tween::Kill(*_whaleBalloon);
    _whaleBalloon->transform.SetPosition(_whaleBalloon_Landing_Pos->transform.position());
    _whaleBalloon->SetParent(_earthObject.Get(), true);
}

void WorldManager::SetStone(int index, bool isRaised) {
    if (index < 0 || index >= static_cast<int>(_steppingStones.size())) return;
    const auto i = static_cast<size_t>(index);
    if (i < _activeObject.size() && _activeObject[i]) _activeObject[i]->SetActive(isRaised);
    if (_steppingStones[i]) _steppingStones[i]->transform.SetLocalPosition(isRaised ? Vector3(0) : _downPosition);
}

void WorldManager::SetStones(int count) {
    for (int i = 0; i < static_cast<int>(_steppingStones.size()); ++i) SetStone(i, i < count);
}

void WorldManager::RaiseStone(int index) {
    if (index < 0 || index >= static_cast<int>(_steppingStones.size())) return;
    const auto i = static_cast<size_t>(index);
    if (i < _activeObject.size() && _activeObject[i]) _activeObject[i]->SetActive(true);
    if (_steppingStones[i]) Tween::LocalMoveZ(*_steppingStones[i], 0.0f, 0.2f, Ease::OutQuad);
}

void WorldManager::SetLocks(int hiddenCount) {
    for (int i = 0; i < std::min(hiddenCount, static_cast<int>(_lockCountryList.size())); ++i) {
        if (_lockCountryList[static_cast<size_t>(i)]) _lockCountryList[static_cast<size_t>(i)]->SetActive(false);
    }
}

void WorldManager::SetOpenMarkers(int lastShown) {
    // Marker 0, the UK, is the layout's and always shows.
    for (int i = 1; i <= std::min(lastShown, static_cast<int>(_openCountryList.size()) - 1); ++i) {
        if (_openCountryList[static_cast<size_t>(i)]) _openCountryList[static_cast<size_t>(i)]->SetActive(true);
    }
}

void WorldManager::StartTreasureTutorial() {
    if (WorldMainUIController::_instance) WorldMainUIController::_instance->SetTreasureTutorialOnOffUI(false);
    if (_openTreasureTutorial) _openTreasureTutorial();
}

void WorldManager::AskContinue() {
    if (WorldUIController::_instance) WorldUIController::_instance->SetOnContinuePopupUI(0.5f);
}
