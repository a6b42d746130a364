#pragma once
// The block viewer of the play scene: every tier of the played country's blocks on a carousel in
// 3D, seen by its own camera, which the player spins with a finger; a fling coasts, slows and snaps
// the nearest block to the front with a small overshoot. The front block's level, number and
// building name are shown ("???" while it is not found), and the found tiers are drawn grey, the
// others as flat silhouettes. An overlay, not a panel: hidden it parks at y 6000 with the board camera on. One
// per play scene, registered in `_instance`.

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "data/Constants.h"
#include "platform/Math.h"
#include "platform/Mesh.h"
#include "platform/SceneInstance.h"
#include "platform/Behaviour.h"
#include "world/SceneScreens.h"

class BlockController;
class PlayBoardController;
class Button;
class Camera;
class MeshRenderer;
class Text;
struct PointerEventData;

class BlockInfoUIController : public RegisteredInstance<BlockInfoUIController> {
  public:
    using BlockTemplate = std::function<BlockController&(Node& parent)>;

    static constexpr float kSpinFactor = -3.0f;
    static constexpr float kSnapDuration = 0.5f;
    // "UIBlock": seen only by the viewer's camera.
    static constexpr int kUIBlockLayer = 6;
    static Color FoundColor() { return {204 / 255.0f, 204 / 255.0f, 204 / 255.0f, 1}; }
    // An unfound tier is a flat, unlit shadow of its outline in the floor's tone darkened as the
    // encyclopedia's silhouettes darken their card: its shape shows, what it looks like stays a surprise.
    static Color UnknownColor() { return {0.64f, 0.6f, 0.53f, 1}; }

    // The overlay under `canvas` and the carousel's stage in the world, seen by its own camera.
    // The carousel's blocks are copies of `board`'s.
    static BlockInfoUIController& Create(Node& canvas, Camera* mainCam, const PlayBoardController& board);

    // The camera's z and the front rotation, read once the prefab has handed over the stage.
    void TakeStage();
    void Start() override;
    void Update() override;

    void SetOnUI(int tier);
    void CloseUI();
    void BackButtonEvent() { CloseUI(); }
    void PointerDown(const PointerEventData& e);
    void OnDrag(const PointerEventData& e);
    void PointerUp(const PointerEventData& e);
    bool IsShown() const;
    // The arrows: the block `steps` round the carousel comes to the front.
    void StepBy(int steps);
    int GetSelectedTier() const { return _selectedTier; }
    float GetAnchorAngle() const { return _anchorAngle; }
    const std::vector<BlockController*>& GetBlocks() const { return _blocks; }

    Text* _countryNameText = nullptr;
    Text* _foundTierText = nullptr;
    Text* _buildingNameText = nullptr;
    Text* _maxTierText = nullptr;
    Text* _numberText = nullptr;
    Text* _tierText = nullptr;
    std::array<BlockTemplate, Constants::COUNTRY_COUNT> _blockPrefab;
    Camera* _mainCam = nullptr;
    // The screens around it, given by its scene (the play screen steps aside, the board's blocks).
    SceneScreens _screens;
    Camera* _blockCam = nullptr;
    Node* _stage = nullptr;  // the 3D side: anchor, camera and floor
    Node* _blockAnchor = nullptr;
    Button* _closeButton = nullptr;

    float _deltaX = 0;
    bool _isDrag = false;
    float _camPosZ = 0;
    Quaternion _idleQuaternion{1, 0, 0, 0};
    int _selectedTier = 1;
    Quaternion _selectedRotation{1, 0, 0, 0};
    int _maxTier = 0;
    // Each tier's building mesh with its own colours, and its one-colour copy for the silhouette.
    std::map<const MeshRenderer*, std::pair<MeshPtr, MeshPtr>> _tierMeshes;
    float _snapAngle = 0;

  private:
    void BuildCarousel();
    void ShowFrontLabels();
    void SnapTo(int tier);
    // Found: the building in its colours, lit; not yet: its flat silhouette.
    void ShowTier(MeshRenderer& renderer, bool found);
    void SetShown(bool shown);
    void TurnAnchorTo(float angle);
    // The anchor's turn about y, in degrees, kept here so that a snap after many turns takes
    // the short way round.
    float _anchorAngle = 0;
    std::vector<BlockController*> _blocks;
};
