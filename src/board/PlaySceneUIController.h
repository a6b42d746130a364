#pragma once
// The in-game screen around the board: the top strip (shop, collection, photo album, settings),
// the building-information button with its badge and new-building banner, the bottom strip with
// the item buttons and their counts, the tier-up picking strip and the treasure strip with its
// countdown. It wires these controls, opens the pause panel on the back key, and offers the other
// screens the calls that slide its strips, set item buttons and show notices. It follows the board
// and the session of its play context as their listener. One per in-game scene, reached through
// `_instance` while it is loaded (the collection, photo, credits and treasure screens find it).

#include <array>
#include <functional>
#include <string>

#include "board/PlayContext.h"
#include "board/PlayEvents.h"
#include "data/Enums.h"
#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class BlockController;
class Button;
class RectTransform;
class Text;

class PlaySceneUIController : public RegisteredInstance<PlaySceneUIController>,
                              public BoardListener,
                              public PlaySessionListener {
  public:
    static constexpr float kStripSeconds = 0.5f;
    static constexpr float kNewBuildingSeconds = 2.0f;

    // Builds the screen under the canvas `parent` (the scene's prefab), its building picture from
    // `board`'s block templates.
    static PlaySceneUIController& Create(Node& parent, const PlayBoardController* board);
    // The board and session it shows and drives; it listens to both.
    void SetPlayContext(const PlayContext& play);
    // Opens the photo album and the pause panel (the in-game scene gives them).
    std::function<void()> _onPhotoLibrary, _openPause;
    // The lesson's turn for the undo button: true when the lesson took the undo (it moves on
    // instead of the progress being saved).
    std::function<bool()> _lessonTakesUndo;

    // What the board and the session report.
    void OnNewTier(int tier, bool byMerge) override;
    void OnTurnEnd(const TurnEnd& turn) override;
    void OnGameBegins(bool treasureHunt) override { SetTreasureUI(treasureHunt); }
    void OnStoryOpensScene() override { HoldMainUIForStory(true); }
    void OnLessonBoardReady() override { SetPlayTutorialOnOffUI(false); }
    void OnGameReady() override { RefreshItemButtons(); }
    void OnTierUpApplied() override;
    void OnBlockRemoved() override;
    void OnLandmarkCelebrated(BlockController& landmark) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetOnOffMainUI(bool isOn);
    // A story that opens the scene covers a screen that was never shown: the strips go away at
    // once, without their slide, and stay away until the story hands the board back (false).
    void HoldMainUIForStory(bool hold);
    void SetPlayTutorialOnOffUI(bool isOn);
    void SetTopUIHide(bool isOn);
    void RefreshItemCount();
    void SetItemCount(Enums::ItemType type, int count);
    void SetItemButtonInteractable(Enums::ItemType type, bool isInteractable);
    void SetPlayTutorialItemButtonInterectable(Enums::ItemType type, bool isInteractable);
    void CheckUndoInteractable();
    void UsedItem(Enums::ItemType type);
    void SetOnSkillInfoUI(Enums::ItemType type);
    void SetOffSkillInfoUI();
    void SkillCancelButtonEvent();
    void SkillButtonAndroidBackButtonEvent();
    void SetBuildingInfoButtonState(int tier);
    void BuildingInfoOff();
    void SetTreasureUI(bool isOn);
    void SetTreasureObjectHighLight(bool isOn);
    void SetCollectionHighLight(bool isOn);
    void SetPlayTutorialUndoHighlight(bool isOn);
    void SetTutorialUndoHandOnOff(bool isOn);
    void BackButtonEvent();

    bool IsNewBuilding() const { return _isNewBuilding; }
    int GetFindBuildingCount() const { return _findBuildingCount; }

    // Set by the prefab.
    RectTransform* _topUIAnchor = nullptr;
    RectTransform* _centerUIAnchor = nullptr;
    RectTransform* _bottomUIAnchor = nullptr;
    RectTransform* _playTutorialTopUIAnchor = nullptr;
    Button* _shopButton = nullptr;
    Button* _collectionButton = nullptr;
    Button* _photoLibraryButton = nullptr;
    Button* _settingButton = nullptr;
    std::array<Button*, 3> _itemButtons{};
    std::array<Text*, 3> _itemCountText{};
    RectTransform* _magicStickObject = nullptr;
    Button* _magicStickCancelButton = nullptr;
    Node* _playTutorialUndoHand = nullptr;
    Node* _playTutorialUndoHighlight = nullptr;
    Node* _treasureTutorialCollection = nullptr;
    Button* _buildingInfoButton = nullptr;
    // Opens the 3D block viewer at the highest building found.
    Button* _blockInfoButton = nullptr;
    // The collection's screens above this one, given by the scene: open the collection, the
    // encyclopedia and the block viewer at a tier, and reveal building `tier` (counted from 0).
    std::function<void()> _openCollection, _openBuildingInfo;
    std::function<void(int tier)> _openBlockInfo, _onNewBuilding;
    Node* _buildingNotiObject = nullptr;
    Text* _buildingNotiCountText = nullptr;
    Node* _newBuildingObject = nullptr;
    Node* _newBuildingAnimation = nullptr;
    Text* _newBuildingNameText = nullptr;
    Node* _treasureObject = nullptr;
    Node* _treasureHightLight = nullptr;
    Text* _treasureBuildingName = nullptr;
    Text* _treasureTimer = nullptr;
    Node* _blockAnchor = nullptr;
    BlockController* _buildingInfoBlock = nullptr;
    Button* _cheatButton = nullptr;
    Button* _cheatDeleteButton = nullptr;

    int _findBuildingCount = 3;
    // The strips wait out of sight while a story opens the scene.
    bool _isHeldForStory = false;
    bool _isNewBuilding = false;
    float _newBuildingTimer = 0;
    bool _isTreasure = false;
    float ticktock = 0;
    int _lastUsedUndoItem = 0;

  private:
    void RefreshItemButtons();
    void WireButtons();
    void OpenBuildingInfo();
    static void Slide(RectTransform* rect, float y);
    PlayContext _play;
    bool _isWired = false;
    int _treasureNotice = 0;
};
