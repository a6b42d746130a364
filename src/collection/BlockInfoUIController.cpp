#include "collection/BlockInfoUIController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "board/BlockController.h"
#include "board/PlaySceneUIController.h"
#include "collection/CollectionLayout.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

using Callback = AndroidBackButtonManager::VoidCallback;

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

void SetLayerRecursive(Node& node, int layer) {
    node.layer = layer;
    for (const auto& child : node.children()) SetLayerRecursive(*child, layer);
}

constexpr Vector3 kParked{0, 6000, 0};

}  // namespace

void BlockInfoUIController::TakeStage() {
    if (_blockCam) _camPosZ = _blockCam->transform().position().z;
    if (_blockAnchor) {
        if (Node* rotate = _blockAnchor->Find("RotateAnchor")) _selectedRotation = rotate->transform.rotation();
    }
}

void BlockInfoUIController::Start() {
    const int slot = GameData::GetSelectedCountryIndex();
    _maxTier = Constants::GetCountryLandmarkTier(slot);
    _snapAngle = CollectionLayout::SnapAngle(_maxTier);
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            CloseUI();
        });
    BuildCarousel();
    auto& l10n = LocalizationManager::GetSharedInstance();
    l10n.SetLabelLocalization("Country_" + std::to_string(slot), _countryNameText, false);
    if (_foundTierText) _foundTierText->SetText(std::to_string(GameData::GetCountryFoundTier(slot)));
    l10n.SetUIText("/ " + std::to_string(_maxTier), _maxTierText, false);
    CloseUI();
}

void BlockInfoUIController::BuildCarousel() {
    const int slot = GameData::GetSelectedCountryIndex();
    if (!_blockAnchor || slot < 0 || slot >= Constants::COUNTRY_COUNT || !_blockPrefab[static_cast<size_t>(slot)]) {
        Debug::LogWarning("BlockInfoUIController: no block template for country " + std::to_string(slot));
        return;
    }
    for (int i = 0; i < _maxTier; ++i) {
        BlockController& block = _blockPrefab[static_cast<size_t>(slot)](*_blockAnchor);
        SetLayerRecursive(block.node(), kUIBlockLayer);
        block.node().SetName("Block" + std::to_string(i));
        block.InitTierAnchorForUI();
        block.SetTierImmediate(i + 1);
        block.transform().SetLocalPosition(CollectionLayout::CarouselPosition(i, _maxTier));
        block.transform().SetLocalEulerAngles({0, 45, 0});
        if (i == 0) _idleQuaternion = block.transform().rotation();
        _blocks.push_back(&block);
    }
}

bool BlockInfoUIController::IsShown() const {
    return _blockCam && _blockCam->enabled();
}

void BlockInfoUIController::SetShown(bool shown) {
    node().SetActive(shown);
    if (_stage) {
        _stage->SetActive(shown);
        _stage->transform.SetLocalPosition(shown ? Vector3{0, 0, 0} : kParked);
    }
    if (_blockCam) _blockCam->SetEnabled(shown);
    if (_mainCam) _mainCam->SetEnabled(!shown);
    // The play screen's strips would cover the carousel: they step aside while it is open.
    if (auto* play = _screens.play.screen.Get()) play->SetOnOffMainUI(!shown);
}

void BlockInfoUIController::SetOnUI(int tier) {
    PlaySound("Sounds/SFX/UI_popup");
    SetShown(true);
    if (auto* rect = node().GetComponent<RectTransform>()) rect->anchoredPosition = {0, 0};
    node().transform.SetLocalPosition({0, 0, 0});
    _selectedTier = std::clamp(tier, 1, std::max(1, _maxTier));
    const int found = GameData::GetCountryFoundTier(GameData::GetSelectedCountryIndex());
    if (_foundTierText) _foundTierText->SetText(std::to_string(found));
    for (size_t i = 0; i < _blocks.size(); ++i) {
        if (Node* anchor = _blocks[i]->GetTierAnchor(static_cast<int>(i) + 1)) {
            if (auto* renderer = anchor->GetComponent<MeshRenderer>()) ShowTier(*renderer, static_cast<int>(i) < found);
        }
    }
    ShowFrontLabels();
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &BlockInfoUIController::BackButtonEvent));
    _deltaX = 0;
    _isDrag = false;
    SnapTo(_selectedTier);
}

void BlockInfoUIController::ShowTier(MeshRenderer& renderer, bool found) {
    if (!renderer.mesh) return;
    auto [at, added] = _tierMeshes.try_emplace(&renderer);
    if (added) {
        at->second.first = renderer.mesh;
        auto flat = std::make_shared<Mesh>(*renderer.mesh);
        flat->colors.assign(flat->vertices.size(), Color::White());
        flat->MarkChanged();
        at->second.second = std::move(flat);
    }
    renderer.mesh = found ? at->second.first : at->second.second;
    Material& material = renderer.material();
    material.SetColor("_Color", found ? FoundColor() : UnknownColor());
    material.lit = found;
}

void BlockInfoUIController::SnapTo(int tier) {
    if (!_blockAnchor) return;
    Tween::Kill(*_blockAnchor);
    // The same front angle a whole number of turns away, the nearest to where the spin stopped.
    float target = CollectionLayout::FrontAngle(tier, _maxTier);
    target += 360.0f * std::round((_anchorAngle - target) / 360.0f);
    Tween::Value(*_blockAnchor, _anchorAngle, target, kSnapDuration, [this](float angle) { TurnAnchorTo(angle); },
                 Ease::OutBack);
}

void BlockInfoUIController::TurnAnchorTo(float angle) {
    _anchorAngle = angle;
    if (_blockAnchor) _blockAnchor->transform.SetLocalEulerAngles({0, angle, 0});
}

void BlockInfoUIController::ShowFrontLabels() {
    auto& l10n = LocalizationManager::GetSharedInstance();
    l10n.SetLabelLocalizationWithReplace("Collection_Lv", _tierText, "*", std::to_string(_selectedTier), false);
    if (_numberText) _numberText->SetText(CollectionLayout::TierNumber(_selectedTier));
    const int found = GameData::GetCountryFoundTier(GameData::GetSelectedCountryIndex());
    if (found < _selectedTier)
        l10n.SetUIText("???", _buildingNameText, false);
    else
        l10n.SetUIText(l10n.GetBuildingName(GameData::GetSelectedCountry(), _selectedTier), _buildingNameText, false);
}

void BlockInfoUIController::CloseUI() {
    if (_blockAnchor) Tween::Kill(*_blockAnchor);
    _deltaX = 0;
    _isDrag = false;
    SetShown(false);
    node().transform.SetLocalPosition(kParked);
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &BlockInfoUIController::BackButtonEvent));
}

void BlockInfoUIController::PointerDown(const PointerEventData&) {
    _deltaX = 0;
    _isDrag = false;
    if (_blockAnchor) Tween::Kill(*_blockAnchor);
}

void BlockInfoUIController::OnDrag(const PointerEventData& e) {
    Debug::Log("BlockInfoUIController OnDrag");
    if (!_blockAnchor) return;
    TurnAnchorTo(_anchorAngle + e.delta.x * kSpinFactor * Time::deltaTime());
    _deltaX = e.delta.x * kSpinFactor;
}

void BlockInfoUIController::PointerUp(const PointerEventData&) {
    _isDrag = true;
}

void BlockInfoUIController::Update() {
    if (!_blockAnchor || !IsShown()) return;
    if (_isDrag) {
        const CollectionLayout::CoastStep step = CollectionLayout::Coast(_deltaX, Time::deltaTime());
        if (step.snap) {
            _deltaX = 0;
            _isDrag = false;
            SnapTo(_selectedTier);
        } else {
            TurnAnchorTo(_anchorAngle + step.turn);
            _deltaX = step.speed;
        }
    }
    int front = -1;
    float nearest = 0;
    for (size_t i = 0; i < _blocks.size(); ++i) {
        Transform& t = _blocks[i]->transform();
        const float d = t.position().z - _camPosZ;
        const float s = CollectionLayout::ProximityScale(d);
        t.SetLocalScale(Vector3(s + 1));
        t.SetRotation(glm::slerp(_idleQuaternion, _selectedRotation, std::clamp(s + 0.5f, 0.0f, 1.0f)));
        if (front < 0 || d < nearest) {
            front = static_cast<int>(i);
            nearest = d;
        }
    }
    if (front >= 0 && front + 1 != _selectedTier) {
        PlaySound("Sounds/SFX/UI_popup");
        _selectedTier = front + 1;
        ShowFrontLabels();
    }
}

void BlockInfoUIController::StepBy(int steps) {
    PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
    if (_maxTier <= 0) return;
    _deltaX = 0;
    _isDrag = false;
    const int tier = ((_selectedTier - 1 + steps) % _maxTier + _maxTier) % _maxTier + 1;
    SnapTo(tier);
}
