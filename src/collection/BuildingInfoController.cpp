/*
 * Shows the buildings of each country as a grid of cards, one tab and one grid per country.
 * SetOnUI opens the panel on the selected country's tab, and SetTapUI swaps the visible grid into
 * the shared scroll view, building its cards the first time they are needed. A pressed card goes
 * to PressBuilding, which opens the detail for a found building or puts up a notice for one still
 * locked. The same index runs through tabs, grids and card lists, so the three have to keep the
 * same order.
 */
#include "collection/BuildingInfoController.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "collection/BuildingDetailController.h"
#include "collection/CollectionKit.h"
#include "collection/BuildingItemController.h"
#include "collection/BuildingPictureList.h"
#include "collection/CollectionLayout.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/AndroidBackButtonManager.h"
#include "world/WorldMainUIController.h"

namespace {

using Callback = AndroidBackButtonManager::VoidCallback;

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

// The last country's tab, which Start may hide.
constexpr int kHiddenTab = Constants::COUNTRY_COUNT - 1;

}  // namespace

SpritePtr BuildingInfoController::GetBuildingSprite(int countryIndex, int buildingIndex) {
    return BuildingPictureList::Picture(countryIndex, buildingIndex);
}

// Fills a grid once: a slot that already has cards returns at once, so later visits to the tab
// cost nothing. Cards are stored in building order, which lets FindNewBuilding use a tier directly
// as the position.
void BuildingInfoController::BuildGrid(size_t slot) {
    if (slot >= _contentObjectList.size()) return;
    // Resized to its full length before the reference below is taken, since a later resize could
    // move the lists and leave that reference dangling.
    if (_buildingItemList.size() < _contentObjectList.size()) _buildingItemList.resize(_contentObjectList.size());
    auto& cards = _buildingItemList[slot];
    if (!cards.empty()) return;
    const int country = static_cast<int>(slot);
    const int landmark = Constants::GetCountryLandmarkTier(country);
    std::vector<float> heights;
    // The heights are gathered for the whole country first, because a row's height has to be known
    // before the cards in it and below it can be placed.
    for (int b = 0; b < landmark; ++b)
        heights.push_back(BuildingPictureList::WorldHeight(GetBuildingSprite(country, b)) *
                          BuildingItemController::kPictureScale);
    const std::vector<float> rows = CollectionLayout::RowHeights(heights);
    const std::vector<float> tops = CollectionLayout::RowTops(rows);
    RectTransform& grid = *_contentObjectList[slot];
    grid.sizeDelta = {0, CollectionLayout::GridHeight(rows)};
    for (int b = 0; b < landmark; ++b) {
        BuildingItemController& card = BuildingItemController::Create(grid.node());
        card.transform().SetLocalScale({1, 1, 1});
        card.node().SetName("Building_" + std::to_string(b));
        // Reads the found tiers as saved, which already include every reveal so far.
        card.SetBuildingItemUI(country, b);
        auto* rect = card.node().GetComponent<RectTransform>();
        // Anchored at the grid's top centre before it is positioned, as the rows are counted from
        // the top.
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->anchoredPosition = CollectionLayout::CardPosition(b, tops);
        // country and b are captured by value; each card keeps its own pair after the loop has
        // moved on.
        card._button->AddListener([this, country, b] { PressBuilding(country, b); });
        cards.push_back(&card);
    }
}

// The tab chosen here gets its highlight and an empty grid: as long as the panel has not been
// opened, SetTapUI builds no cards, which keeps their cost out of the scene's start.
void BuildingInfoController::Start() {
    for (size_t i = 0; i < _buttonObject.size(); ++i) {
        const int index = static_cast<int>(i);
        _buttonObject[i]->AddListener([this, index] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            _countryType = static_cast<Enums::PlayCountryType>(index);
            SetTapUI(index);
        });
        _buttonObject[i]->node().SetActive(true);
    }
    if (GameData::GetClearCountryIndex() <= 5 && static_cast<size_t>(kHiddenTab) < _buttonObject.size())
        _buttonObject[kHiddenTab]->node().SetActive(false);
    if (auto* world = _screens.world.Get())
        _hideUI = world->_rootObject.Get();
    SetTapUI(static_cast<int>(_countryType));
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            CloseUI();
        });
    CloseOnStart();
}

bool BuildingInfoController::IsWorldScene() const {
    return _screens.InWorld();
}

// _isOpened has to be set before SetTapUI below, or the first opening would show a grid without
// cards.
void BuildingInfoController::SetOnUI() {
    _isOpened = true;
    SetOnPanel(true);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &BuildingInfoController::BackButtonEvent));
    CollectionKit::FitCloseCross(_closeButtonRect);
    if (_closeButton) _closeButton->interactable = true;
    for (Button* tab : _buttonObject) tab->interactable = true;
    _screens.ShowMainUI(false);
    // The saved selection is the fallback; in the world the country currently selected there takes
    // precedence.
    int tab = GameData::GetSelectedCountryIndex();
    if (auto* world = _screens.world.Get()) tab = world->GetSelectedCountryIndex();
    // UK_2's tab may be hidden; its buildings are the UK's first ones then.
    if (tab < 0 || tab >= static_cast<int>(_buttonObject.size()) || !_buttonObject[static_cast<size_t>(tab)]->node().activeSelf())
        tab = 0;
    SetTapUI(tab);
    _screens.BlurScene(true);
}

void BuildingInfoController::CloseUI() {
    ClosePanel();
    _screens.ShowMainUI(true);
    // The notice about a locked building is separate from this panel and would otherwise stay on
    // screen after closing.
    SetOnAngnePopUp(false, "");
    _screens.BlurScene(false);
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &BuildingInfoController::BackButtonEvent));
}

// Refreshes one card after a reveal. tier counts from 0 here, so a country with 20 buildings
// accepts 0 to 19. An index outside the country is logged and ignored, and an unknown country is
// ignored silently.
void BuildingInfoController::FindNewBuilding(int tier) {
    Debug::Log("BuildingInfoController FindNewBuilding : " + std::to_string(tier));
    const int slot = GameData::GetSelectedCountryIndex();
    if (slot < 0 || static_cast<size_t>(slot) >= _contentObjectList.size()) return;
    if (tier < 0 || tier >= Constants::GetCountryLandmarkTier(slot)) {
        Debug::LogWarning("BuildingInfoController FindNewBuilding : no building " + std::to_string(tier) +
                          " in country " + std::to_string(slot));
        return;
    }
    // A grid not built yet takes the tier from the saved progress when it is.
    if (static_cast<size_t>(slot) >= _buildingItemList.size()) return;
    auto& cards = _buildingItemList[static_cast<size_t>(slot)];
    if (static_cast<size_t>(tier) < cards.size()) cards[static_cast<size_t>(tier)]->SetBuildingItem(slot, tier);
}

// An index past the last tab is turned into -1, which updates the highlight and then returns with
// the current grid left in place. A tab that has no grid hides them all.
void BuildingInfoController::SetTapUI(int index) {
    if (index >= static_cast<int>(_buttonObject.size())) index = -1;
    CollectionKit::HighlightTab(_buttonObject, _butteonSelectedObject, index);
    if (index < 0) return;
    const auto chosen = static_cast<size_t>(index);
    for (RectTransform* grid : _contentObjectList) grid->node().SetActive(false);
    if (chosen < _contentObjectList.size()) {
        if (_isOpened) BuildGrid(chosen);
        RectTransform* grid = _contentObjectList[chosen];
        grid->node().SetActive(true);
        grid->anchoredPosition = {0, 0};
        if (_scrollView) {
            // The scroll view is shared by the grids, so it has to be pointed at the one now
            // visible; stopping it keeps a fling from the previous tab from carrying on in this
            // one.
            _scrollView->content = Ref<RectTransform>(grid);
            _scrollView->StopMovement();
        }
    }
}

void BuildingInfoController::SetOnAngnePopUp(bool isOn, std::string_view text) {
    CollectionKit::AgnesNotice(_screens, isOn, text);
}

// Fills "*" with the country's name and "@" with the building's number counted from 1, so index 6
// reads as 7. Without a text for the notice the result is an empty string.
std::string BuildingInfoController::LockedNotice(int countryIndex, int buildingIndex) {
    auto& l10n = LocalizationManager::GetSharedInstance();
    std::string line = l10n.GetLocalizedString("Collect_Notice3").value_or("");
    line = LocalizationManager::ReplaceAll(line, "*", l10n.GetCountryName(Constants::GetCountryType(countryIndex)));
    return LocalizationManager::ReplaceAll(line, "@", std::to_string(buildingIndex + 1));
}

void BuildingInfoController::PressBuilding(int countryIndex, int buildingIndex) {
    PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
    // The found tier is a count while the index starts at 0: with 5 found, 0 to 4 open the detail
    // and 5 is the first to give the notice.
    if (buildingIndex >= GameData::GetCountryFoundTier(countryIndex)) {
        SetOnAngnePopUp(true, LockedNotice(countryIndex, buildingIndex));
        return;
    }
    SetOnAngnePopUp(false, "");
    // On success the detail deactivates this panel's node; the false tells it to come back here
    // and not to the result.
    if (auto* detail = BuildingDetailController::_instance.Get()) detail->SetOnUI(countryIndex, buildingIndex, false);
}
