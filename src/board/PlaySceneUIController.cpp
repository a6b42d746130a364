/*
 * Runs the in-game screen by turning button presses and reports from the board and session into
 * strip slides, button states, badges and banners. Start wires the buttons, registers the back key
 * and then starts the session, whose reports return through the listener methods. Saved progress,
 * item counts and the undo history are read from GameData, while board changes go through the play
 * context. UsedItem leads into the tier-up picking mode, which ends by cancel or by the report
 * that the tier-up was applied. The prefab's pointers and the scene's callbacks may be null, so
 * they are checked before use.
 */
#include "board/PlaySceneUIController.h"

#include <algorithm>
#include <utility>

#include "audio/AudioManager.h"
#include "board/BlockController.h"
#include "board/BuildingSpriteList.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/ShopUIController.h"
#include "treasure/TreasureManager.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

// Local y offsets from the resting place 0: the top and center strips leave upward, the bottom
// strip downward. BuildTop parks the lesson's top strip at 500 too, so the two values belong
// together.
constexpr float kTopHiddenY = 500, kCenterHiddenY = 800, kBottomHiddenY = -500;
// The hidden value must match the y of 108 at which BuildPicking places the strip; otherwise it
// would start in one place and return to another after its first use.
constexpr float kPickingShownY = -300, kPickingHiddenY = 108;

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}
// Does nothing while no shop is registered, so a press with no items left then has no effect
// beyond its sound.
void OpenShop() {
    if (auto* shop = ShopUIController::_instance.Get()) shop->SetOnUI(Enums::ShopType::InGame);
}

void TouchSound() {
    PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
}

using Callback = AndroidBackButtonManager::VoidCallback;

}  // namespace

void PlaySceneUIController::Awake() {
    // The callback captures this object, so its handle is kept for OnDestroy to remove. The notice
    // takes the treasure strip down.
    _treasureNotice = TreasureManager::AddNoticeListener(TreasureManager::Notice::PlayScreen,
                                                         [this] { SetTreasureUI(false); });
}

// Takes back the three registrations made in Awake and SetPlayContext, since a later notice or
// report would otherwise reach a destroyed object. The board or session may already be gone, hence
// the checks.
void PlaySceneUIController::OnDestroy() {
    TreasureManager::RemoveNoticeListener(_treasureNotice);
    if (auto* board = _play.board.Get()) board->RemoveListener(*this);
    if (auto* session = _play.session.Get()) session->RemoveListener(*this);
}

// Must come before Start, which begins the scene through the session stored here and relies on
// this listener being registered to receive what follows.
void PlaySceneUIController::SetPlayContext(const PlayContext& play) {
    _play = play;
    if (auto* board = _play.board.Get()) board->AddListener(*this);
    if (auto* session = _play.session.Get()) session->AddListener(*this);
}

void PlaySceneUIController::OnNewTier(int tier, bool /*byMerge*/) {
    SetBuildingInfoButtonState(tier);
}

void PlaySceneUIController::OnTurnEnd(const TurnEnd& turn) {
    // During a lesson turn the item buttons keep the state the lesson gave them.
    if (turn.lesson) return;
    if (turn.moved) RefreshItemButtons();
    // Runs after RefreshItemButtons so that the comparison with the last undo has the final say
    // over the undo button.
    CheckUndoInteractable();
}

// The wand's count is not lowered in UsedItem, which merely opens the picking mode, so the count
// is read again here before the normal strips return.
void PlaySceneUIController::OnTierUpApplied() {
    RefreshItemCount();
    SetOffSkillInfoUI();
}

void PlaySceneUIController::OnBlockRemoved() {
    RefreshItemCount();
    // Taking a block away can leave nothing for the cleaner to clear, so the board is asked again.
    if (auto* board = _play.board.Get())
        SetItemButtonInteractable(Enums::ItemType::ClearLowTier, board->CheckPossibleClearLowTierItem());
}

void PlaySceneUIController::OnLandmarkCelebrated(BlockController& /*landmark*/) {
    // The strips stay out until a later SetOnOffMainUI(true).
    SetOnOffMainUI(false);
}

void PlaySceneUIController::RefreshItemButtons() {
    PlayBoardController* board = _play.board.Get();
    if (!board) return;
    SetItemButtonInteractable(Enums::ItemType::Undo, board->CheckPossibleUndoItem());
    SetItemButtonInteractable(Enums::ItemType::ClearLowTier, board->CheckPossibleClearLowTierItem());
    // The wand stays pressable even at a count of zero, because pressing it then opens the shop.
    SetItemButtonInteractable(Enums::ItemType::TierUp, true);
}

void PlaySceneUIController::Start() {
    WireButtons();
    const int country = GameData::GetSelectedCountryIndex();
    // Buildings found in earlier sessions count as already seen, so loading raises no banner for
    // them: with a saved tier of 6 the baseline is 6. The floor of 3 makes tier 4 the first that
    // can announce itself.
    _findBuildingCount = std::max(GameData::GetCountryFoundTier(country), 3);
    RefreshItemCount();
    // A found tier of zero means a first visit to this country. Tier 1 is recorded at once and
    // revealed as building 0, since the reveal counts from 0 and tiers from 1.
    if (GameData::GetCountryFoundTier(country) == 0) {
        GameData::SetCountryFoundTier(country, 1);
        SetBuildingInfoButtonState(1);
        if (_onNewBuilding) _onNewBuilding(0);
    }
    SetBuildingInfoButtonState(GameData::GetCountryFoundTier(country));
    auto& back = AndroidBackButtonManager::GetSharedInstance();
    // Drops handlers registered earlier, so that the back key opens the pause panel from here on.
    back.ClearBackButtonEvent();
    back.SetBackButtonEvent(Callback::Of(*this, &PlaySceneUIController::BackButtonEvent));
    // Comes last, so that whatever the session reports finds the buttons, counts and back key
    // ready.
    if (auto* session = _play.session.Get()) session->StartScene();
}

void PlaySceneUIController::WireButtons() {
    // Adding the listeners a second time would run each action twice per press.
    if (_isWired) return;
    _isWired = true;
    // Every control but undo and the picking strip's cancel waits for the play tutorial.
    auto guarded = [](std::function<void()> action) {
        // The tutorial flag is read at each press, not at wiring, so the buttons come alive
        // without being wired again. A blocked press makes no sound.
        return [action = std::move(action)] {
            if (!GameData::GetIsPlayTutorialClear()) return;
            TouchSound();
            action();
        };
    };
    if (_shopButton)
        _shopButton->AddListener(
            guarded([] { OpenShop(); }));
    if (_collectionButton)
        _collectionButton->AddListener(guarded([this] {
            if (_openCollection) _openCollection();
        }));
    if (_photoLibraryButton)
        _photoLibraryButton->AddListener(guarded([this] {
            if (_onPhotoLibrary) _onPhotoLibrary();
        }));
    if (_settingButton)
        _settingButton->AddListener(guarded([this] {
            if (_openPause) _openPause();
        }));
    if (_buildingInfoButton) _buildingInfoButton->AddListener(guarded([this] { OpenBuildingInfo(); }));
    if (_blockInfoButton)
        _blockInfoButton->AddListener(guarded([this] {
            // The viewer needs a tier of at least 1, even if nothing is recorded as found.
            if (_openBlockInfo)
                _openBlockInfo(std::max(1, GameData::GetCountryFoundTier(GameData::GetSelectedCountryIndex())));
        }));
    if (_itemButtons[0])
        _itemButtons[0]->AddListener([this] {
            TouchSound();
            UsedItem(Enums::ItemType::Undo);
        });
    if (_itemButtons[1])
        _itemButtons[1]->AddListener(guarded([this] { UsedItem(Enums::ItemType::ClearLowTier); }));
    if (_itemButtons[2]) _itemButtons[2]->AddListener(guarded([this] { UsedItem(Enums::ItemType::TierUp); }));
    if (_magicStickCancelButton)
        _magicStickCancelButton->AddListener([this] {
            TouchSound();
            SkillCancelButtonEvent();
            // The callback must name the same object and method as the one UsedItem registered, or
            // the picking mode's handler would not be matched.
            AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
                Callback::Of(*this, &PlaySceneUIController::SkillButtonAndroidBackButtonEvent));
        });
    if (_cheatButton)
        _cheatButton->AddListener([this] {
            if (PlayBoardController* board = _play.board.Get()) {
                board->Respawn(Constants::GetCountryLandmarkTier(GameData::GetSelectedCountryIndex()));
                board->SaveFoundProgress();
            }
        });
    if (_cheatDeleteButton)
        _cheatDeleteButton->AddListener([] {
            GameData::ResetData();
            // Loading the active scene again rebuilds the screen and board from the reset data.
            SceneManager::LoadScene(SceneManager::GetActiveSceneName());
        });
}

void PlaySceneUIController::Update() {
    if (_isNewBuilding) {
        _newBuildingTimer += Time::deltaTime();
        // The banner hides itself after two seconds; the badge stays until the information is
        // opened.
        if (_newBuildingTimer > kNewBuildingSeconds) {
            _isNewBuilding = false;
            if (_newBuildingObject) _newBuildingObject->SetActive(false);
        }
    }
    if (_isTreasure) {
        // Only paces the redraw to about once a second. The remaining time comes from the manager,
        // so dropping the fraction of a second does not make the countdown drift.
        ticktock += Time::deltaTime();
        if (ticktock >= 1.0f) {
            ticktock = 0;
            if (TreasureManager::HasInstance())
                TreasureManager::GetSharedInstance().GetLeftTimeInGame(_treasureTimer);
        }
    }
}

// ---- strips ----

void PlaySceneUIController::Slide(RectTransform* rect, float y) {
    if (!rect) return;
    // Ends a slide still under way, so that a quick hide and show do not pull the strip to two
    // places. The target's x and z are 0, so a strip placed elsewhere on those axes would be
    // moved.
    Tween::Kill(rect->node());
    Tween::LocalMove(rect->node(), {0, y, 0}, kStripSeconds, Ease::OutBack);
}

void PlaySceneUIController::SetOnOffMainUI(bool isOn) {
    Debug::Log(std::string("SetOnOffMainUI : ") + (isOn ? "True" : "False"));
    // Only showing is blocked while a story holds the strips; hiding still goes through.
    if (isOn && _isHeldForStory) return;
    Slide(_topUIAnchor, isOn ? 0 : kTopHiddenY);
    Slide(_centerUIAnchor, isOn ? 0 : kCenterHiddenY);
    Slide(_bottomUIAnchor, isOn ? 0 : kBottomHiddenY);
}

void PlaySceneUIController::HoldMainUIForStory(bool hold) {
    Debug::Log(std::string("HoldMainUIForStory : ") + (hold ? "True" : "False"));
    _isHeldForStory = hold;
    // Letting go merely lifts the block. The strips come back with the next SetOnOffMainUI(true),
    // which therefore has to follow the release.
    if (!hold) return;
    for (auto [rect, y] : {std::pair{_topUIAnchor, kTopHiddenY}, std::pair{_centerUIAnchor, kCenterHiddenY},
                           std::pair{_bottomUIAnchor, kBottomHiddenY}}) {
        if (!rect) continue;
        // A running slide would overwrite the position set next.
        Tween::Kill(rect->node());
        rect->node().transform.SetLocalPosition({0, y, 0});
    }
}

void PlaySceneUIController::SetPlayTutorialOnOffUI(bool isOn) {
    if (isOn) {
        // Brings back the item strip alone; the top strips stay as the lesson arranged them.
        Slide(_bottomUIAnchor, 0);
    } else {
        // The lesson's layout: its own top strip in place of the shortcuts, which wait for the
        // lesson, and no item strip until the lesson needs undo. The reload at its end brings
        // the normal layout back.
        Slide(_topUIAnchor, kTopHiddenY);
        Slide(_playTutorialTopUIAnchor, 0);
        Slide(_bottomUIAnchor, kBottomHiddenY);
    }
}

void PlaySceneUIController::SetTopUIHide(bool isOn) {
    Debug::Log("SetTopUIHide");
    // True shows the strip and false hides it. This switches the node itself, independently of its
    // slide position.
    if (_topUIAnchor) _topUIAnchor->node().SetActive(isOn);
}

// ---- items ----

void PlaySceneUIController::RefreshItemCount() {
    SetItemCount(Enums::ItemType::ClearLowTier, GameData::GetItemCount(Enums::ItemType::ClearLowTier));
    SetItemCount(Enums::ItemType::TierUp, GameData::GetItemCount(Enums::ItemType::TierUp));
}

void PlaySceneUIController::SetItemCount(Enums::ItemType type, int count) {
    const auto i = static_cast<size_t>(type);
    // The enum value doubles as the index, so its order must match the button order in
    // WireButtons: undo, cleaner, wand. Types beyond the array are ignored.
    if (i >= _itemCountText.size() || !_itemCountText[i]) return;
    _itemCountText[i]->SetText(std::to_string(count));
}

void PlaySceneUIController::SetItemButtonInteractable(Enums::ItemType type, bool isInteractable) {
    // Keeps the button off until the play tutorial is cleared, whatever the caller asks. The
    // lesson itself uses the direct setter below to get past this.
    SetPlayTutorialItemButtonInterectable(type, isInteractable && GameData::GetIsPlayTutorialClear());
}

void PlaySceneUIController::SetPlayTutorialItemButtonInterectable(Enums::ItemType type, bool isInteractable) {
    const auto i = static_cast<size_t>(type);
    if (i >= _itemButtons.size() || !_itemButtons[i]) return;
    _itemButtons[i]->interactable = isInteractable;
}

void PlaySceneUIController::CheckUndoInteractable() {
    // Undo opens only once the history has grown past its length after the last undo. If that undo
    // left 4 entries, the button stays off at 4 and comes on at 5. The tutorial flag plays no part
    // here.
    if (_itemButtons[0]) _itemButtons[0]->interactable = _lastUsedUndoItem < GameData::GetPrevDataCount();
}

void PlaySceneUIController::UsedItem(Enums::ItemType type) {
    Debug::Log(std::string("UsedItem : ") + Enums::ItemTypeName(type));
    PlayBoardController* board = _play.board.Get();
    PlaySceneManager* session = _play.session.Get();
    if (!board || !session) return;
    switch (type) {
        case Enums::ItemType::Undo: {
            board->UndoPlayBoard();
            // Read after the board has undone its turn, so that it holds the remaining length,
            // which CheckUndoInteractable compares against.
            _lastUsedUndoItem = GameData::GetPrevDataCount();
            if (_itemButtons[0]) _itemButtons[0]->interactable = false;
            if (!_lessonTakesUndo || !_lessonTakesUndo()) GameData::SaveData(false);
            break;
        }
        case Enums::ItemType::ClearLowTier:
            if (GameData::GetItemCount(Enums::ItemType::ClearLowTier) > 0) {
                // The item is paid for and its count redrawn before the board clears its low
                // tiers.
                GameData::UseItem(Enums::ItemType::ClearLowTier, 1);
                RefreshItemCount();
                board->ClearTier1_Tier2();
                SetItemButtonInteractable(Enums::ItemType::ClearLowTier, board->CheckPossibleClearLowTierItem());
                if (_itemButtons[1]) _itemButtons[1]->interactable = false;
            } else {
                OpenShop();
            }
            break;
        case Enums::ItemType::TierUp:
            if (GameData::GetItemCount(Enums::ItemType::TierUp) > 0) {
                board->SetOnPlusItemBoard();
                // Swiping is stopped and evolve mode set, so the next touch can pick a block
                // instead of moving the board. No wand is spent at this point, which lets the
                // player cancel without losing one.
                session->_isSwipeStart = false;
                session->_isEvolveMode = true;
                SetOnSkillInfoUI(Enums::ItemType::TierUp);
                // While picking, the back key should cancel the mode rather than open the pause
                // panel.
                AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
                    Callback::Of(*this, &PlaySceneUIController::SkillButtonAndroidBackButtonEvent));
            } else {
                OpenShop();
            }
            break;
        case Enums::ItemType::StartBoost:
            break;
    }
}

void PlaySceneUIController::SetOnSkillInfoUI(Enums::ItemType type) {
    PlaySound("Sounds/SFX/UI_popup");
    if (type == Enums::ItemType::TierUp) Slide(_magicStickObject, kPickingShownY);
    SetOnOffMainUI(false);
}

// The main strips return through SetOnOffMainUI, so they remain hidden if a story is still holding
// them.
void PlaySceneUIController::SetOffSkillInfoUI() {
    Slide(_magicStickObject, kPickingHiddenY);
    SetOnOffMainUI(true);
}

// Clears the session's mode flags and the board's picking state together, since UsedItem set both;
// leaving either would keep the game half in picking mode.
void PlaySceneUIController::SkillCancelButtonEvent() {
    if (PlaySceneManager* session = _play.session.Get()) {
        session->_isSwipeStart = false;
        session->_isEvolveMode = false;
        session->_isDestroyMode = false;
    }
    if (PlayBoardController* board = _play.board.Get()) board->SetOffMode();
    SetOffSkillInfoUI();
}

void PlaySceneUIController::SkillButtonAndroidBackButtonEvent() {
    SkillCancelButtonEvent();
}

// ---- building information ----

void PlaySceneUIController::SetBuildingInfoButtonState(int tier) {
    const int landmark = Constants::GetCountryLandmarkTier(GameData::GetSelectedCountryIndex());
    // The button shows the highest building found, the first one from the first board on.
    if (_blockAnchor) {
        if (auto* image = _blockAnchor->GetComponent<Image>()) {
            // Keeps the picture index in range: tier 0 shows the first building, and a tier above
            // the landmark shows the landmark. The pictures count from 0, hence the minus one
            // below.
            const int shown = std::clamp(tier, 1, landmark);
            image->sprite = BuildingSpriteList::Picture(GameData::GetSelectedCountryIndex(), shown - 1);
            image->SetEnabled(image->sprite && !image->sprite->empty());
        }
    }
    if (tier > 2) {
        // std::clamp requires the landmark tier to be at least 3 here.
        const int t = std::clamp(tier, 3, landmark);
        if (_buildingInfoBlock) _buildingInfoBlock->SetTierImmediate(t);
        // The baseline is not raised here, so unseen finds add up on the badge: from 3, reaching
        // tier 4 shows 1 and tier 5 shows 2. Opening the information moves the baseline.
        if (_findBuildingCount < t) {
            _newBuildingTimer = 0;
            _isNewBuilding = true;
            if (_buildingNotiObject) _buildingNotiObject->SetActive(true);
            if (_buildingNotiCountText)
                _buildingNotiCountText->SetText(std::to_string(tier - _findBuildingCount));
            if (_newBuildingObject) _newBuildingObject->SetActive(true);
            if (_newBuildingNameText && LocalizationManager::HasInstance()) {
                auto& l10n = LocalizationManager::GetSharedInstance();
                l10n.SetUIText(l10n.GetBuildingName(GameData::GetSelectedCountry(), t), _newBuildingNameText,
                               false);
            }
            if (_newBuildingAnimation) {
                if (auto* animation = _newBuildingAnimation->GetComponent<Animation>())
                    animation->Play("NewBuilding");
            }
            PlaySound("Sounds/New_Sound/FOUND_NEW_BUILDING");
            // Leaves before the lines below, which would hide the banner and badge just shown.
            return;
        }
    }
    BuildingInfoOff();
    if (_buildingNotiObject) _buildingNotiObject->SetActive(false);
}

void PlaySceneUIController::BuildingInfoOff() {
    if (_newBuildingObject) _newBuildingObject->SetActive(false);
    _isNewBuilding = false;
}

void PlaySceneUIController::OpenBuildingInfo() {
    if (_openBuildingInfo) _openBuildingInfo();
    // The tier on display becomes the new baseline, so only higher buildings raise the badge
    // again. It is floored at 3 as in Start.
    if (_buildingInfoBlock) _findBuildingCount = std::max(_buildingInfoBlock->GetTier(), 3);
    if (_buildingNotiObject) _buildingNotiObject->SetActive(false);
    BuildingInfoOff();
}

// ---- treasure and tutorial highlights ----

void PlaySceneUIController::SetTreasureUI(bool isOn) {
    if (_treasureObject) _treasureObject->SetActive(isOn);
    _isTreasure = isOn;
    // Starts a fresh one-second wait, so time left over from an earlier hunt does not shorten it.
    ticktock = 0;
    if (isOn && _treasureBuildingName && LocalizationManager::HasInstance()) {
        auto& l10n = LocalizationManager::GetSharedInstance();
        const TreasureManager* treasure = TreasureManager::_instance.Get();
        // Country -1 and tier 0 stand in when the manager cannot be reached.
        const auto country = static_cast<Enums::Country>(treasure ? treasure->GetSelectedCountry() : -1);
        l10n.SetUIText(l10n.GetBuildingName(country, treasure ? treasure->GetSelectedTier() : 0),
                       _treasureBuildingName, false);
    }
}

void PlaySceneUIController::SetTreasureObjectHighLight(bool isOn) {
    if (_treasureHightLight) _treasureHightLight->SetActive(isOn);
}

void PlaySceneUIController::SetCollectionHighLight(bool isOn) {
    if (_treasureTutorialCollection) _treasureTutorialCollection->SetActive(isOn);
}

void PlaySceneUIController::SetPlayTutorialUndoHighlight(bool isOn) {
    if (_playTutorialUndoHighlight) _playTutorialUndoHighlight->SetActive(isOn);
}

void PlaySceneUIController::SetTutorialUndoHandOnOff(bool isOn) {
    if (_playTutorialUndoHand) _playTutorialUndoHand->SetActive(isOn);
}

void PlaySceneUIController::BackButtonEvent() {
    Debug::Log("PlaySceneUIController BackButtonEvent");
    if (_openPause) _openPause();
}
