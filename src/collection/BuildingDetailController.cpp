/*
 * Runs the detail panel of one building. SetOnUI fills in picture and texts, then leaves the
 * stacking to a routine that calls ApplyHeightLayout a frame later, because the positions depend
 * on how tall the description turns out. The indices it stores serve the article and video
 * buttons, and _isResult decides which screen BackButtonEvent brings back before CloseUI ends the
 * panel. The encyclopedia's list is only deactivated while the detail is open, so leaving through
 * BackButtonEvent is what makes it visible again.
 */
#include "collection/BuildingDetailController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "board/ResultUIController.h"
#include "collection/BuildingInfoController.h"
#include "collection/CollectionLayout.h"
#include "data/Constants.h"
#include "data/Enums.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "platform/Screen.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

using Callback = AndroidBackButtonManager::VoidCallback;

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

constexpr const char* kLayoutRoutine = "HeightLayout";

}  // namespace

void BuildingDetailController::Start() {
    if (_closeButton) _closeButton->AddListener([this] { BackButtonEvent(); });
    if (_wikiButton) _wikiButton->AddListener([this] { OpenWikiURL(); });
    if (_youtubeButton) _youtubeButton->AddListener([this] { OpenYoutubeURL(); });
    CloseOnStart();
}

// buildingIndex counts from 0 and has to be below the country's landmark tier; a country without
// buildings gives 0 or less and is refused too. The refusal comes before anything changes, so a
// bad call leaves the panel and the stored indices as they were.
void BuildingDetailController::SetOnUI(int countryIndex, int buildingIndex, bool isResult) {
    const int landmark = Constants::GetCountryLandmarkTier(countryIndex);
    if (landmark <= 0 || buildingIndex < 0 || buildingIndex >= landmark) {
        Debug::LogWarning("BuildingDetailController SetOnUI : no building " + std::to_string(buildingIndex) +
                          " in country " + std::to_string(countryIndex));
        return;
    }
    SetOnPanel(true);
    // The panel is reused for each building, so it goes back to the top and loses any scrolling
    // speed left from the last one.
    if (_content) _content->anchoredPosition = {0, 0};
    if (_scrollView) _scrollView->StopMovement();
    if (_closeButtonRect && Services::Device().platform() == PlatformKind::IPhone) {
        // Width over height tells the long phones apart: 1170 by 2532 gives 0.46 and the lower
        // cross, 750 by 1334 gives 0.56 and the higher one.
        const bool tall = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) < 0.47f;
        _closeButtonRect->anchoredPosition = tall ? Vector2{70, -108} : Vector2{70, -67};
    }
    _countryIndex = countryIndex;
    _buildingIndex = buildingIndex;
    _isResult = isResult;
    _buildingImage->SetSprite(BuildingInfoController::GetBuildingSprite(countryIndex, buildingIndex));
    // Resets the size to the sprite's own before the scaling below. Without it each opening would
    // multiply the previous size again; with it a 200 by 160 picture comes out at 250 by 200 every
    // time.
    _buildingImage->SetNativeSize();
    _buildingImage->node().GetComponent<RectTransform>()->sizeDelta *= kPictureScale;
    auto& l10n = LocalizationManager::GetSharedInstance();
    const Enums::Country country = Constants::GetCountryType(countryIndex);
    // The texts are numbered by level from 1, hence the + 1 here and below: index 4 reads the name
    // of building 5 and shows "Lv.5".
    l10n.SetUIText(l10n.GetBuildingName(country, buildingIndex + 1), _buildingName, false);
    l10n.SetUIText(l10n.GetBuildingDetail(country, buildingIndex + 1), _buildingDescription, false);
    if (_buildingCountry) {
        std::string level = l10n.GetLocalizedString("Collection_Lv").value_or("Lv.*");
        level = LocalizationManager::ReplaceAll(level, "*", std::to_string(buildingIndex + 1));
        l10n.SetUIText(l10n.GetCountryName(country) + "  " + level, _buildingCountry, false);
    }
    // Opening again within the same frame would otherwise leave two layout routines waiting.
    StopRoutine(kLayoutRoutine);
    StartRoutine(HeightLayoutRoutine(), kLayoutRoutine);
    if (auto* info = BuildingInfoController::_instance.Get()) info->node().SetActive(false);
    Services::Analytics().LogEvent("OpenBuilding_Detail");
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &BuildingDetailController::BackButtonEvent));
}

Routine BuildingDetailController::HeightLayoutRoutine() {
    co_await NextFrame();
    ApplyHeightLayout();
}

// Needs the sprite and the description to be set already, as it measures both. Picture,
// explanation and bottom row have their pivot at the top, so each y is the distance of a top edge
// below the content's top, counted negative.
void BuildingDetailController::ApplyHeightLayout() {
    auto* pictureRect = _buildingImage->node().GetComponent<RectTransform>();
    const float pictureHeight = pictureRect->sizeDelta.y;
    auto* descriptionRect = _buildingDescription->node().GetComponent<RectTransform>();
    const float descriptionHeight = _buildingDescription->preferredHeight();
    descriptionRect->sizeDelta.y = descriptionHeight;
    // The content is measured in canvas units, so the screen is too: its viewport's height.
    float screenHeight = 1334.0f;
    if (_scrollView && _scrollView->viewport) screenHeight = _scrollView->viewport->sizeDelta.y;
    const CollectionLayout::DetailLayout layout =
        CollectionLayout::LayoutDetail(pictureHeight, descriptionHeight, screenHeight);
    pictureRect->anchoredPosition = {0, layout.pictureY};
    if (_buildingNameImage) {
        // The name's ribbon in the band above the picture.
        if (auto* rect = _buildingNameImage->GetComponent<RectTransform>())
            rect->anchoredPosition = {0, layout.pictureY / 2 + 6};
    }
    // The glow is placed by its centre, so it goes half a picture below the picture's top. It is a
    // square of 1.5 times the longer side: a 320 by 250 picture gets 480 by 480.
    if (_pictureGlow) {
        auto* glow = _pictureGlow->node().GetComponent<RectTransform>();
        glow->anchoredPosition = {0, layout.pictureY - pictureHeight / 2};
        glow->sizeDelta = Vector2(std::max(pictureHeight, pictureRect->sizeDelta.x) * 1.5f);
    }
    _explanationObject->anchoredPosition = {0, layout.explanationY};
    // The explanation and its card grow with the text: a description of 300 gives 340 and 356.
    _explanationObject->sizeDelta.y = descriptionHeight + 40;
    if (_explanationBackground)
        _explanationBackground->node().GetComponent<RectTransform>()->sizeDelta.y = descriptionHeight + 56;
    _bottomObject->anchoredPosition = {0, layout.bottomY};
    if (_content) _content->sizeDelta = {0, layout.contentHeight};
    // The arrow says more lies below: only when the buttons' row really ends past the viewport, not
    // whenever the content is sized for scrolling (its margin is generous).
    if (_moreText) {
        // bottomY is negative, so its absolute value is the depth of the row's top, and adding the
        // row's height gives its lower edge. In a viewport of 1040, a row of 120 at -900 ends at
        // 1020 and shows no arrow; at -1000 it ends at 1120 and does.
        const float bottomEdge = std::fabs(layout.bottomY) + _bottomObject->sizeDelta.y;
        _moreText->SetActive(layout.contentHeight > 0 && bottomEdge > screenHeight);
    }
}

// Serves both the cross and the Android back button. The screen behind is restored here and not in
// CloseUI, so calling CloseUI directly closes the detail without bringing that screen back.
void BuildingDetailController::BackButtonEvent() {
    PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
    if (_isResult) {
        if (auto* result = _screens.play.result.Get()) result->SetHideUIPanel(false);
    } else if (auto* info = BuildingInfoController::_instance.Get()) {
        info->node().SetActive(true);
    }
    CloseUI();
}

void BuildingDetailController::CloseUI() {
    // A detail closed before its first frame has passed must not be laid out afterwards.
    StopRoutine(kLayoutRoutine);
    ClosePanel();
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    // The callback is built anew from the same object and method as in SetOnUI; the two have to
    // stay the same pair for the entry to be found and removed.
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &BuildingDetailController::BackButtonEvent));
}

void BuildingDetailController::OpenWikiURL() {
    OpenAddress(CollectionLayout::WikiId(_countryIndex, _buildingIndex), "GoToWiki");
}

void BuildingDetailController::OpenYoutubeURL() {
    OpenAddress(CollectionLayout::YoutubeId(_countryIndex, _buildingIndex), "GoToYoutube");
}

// The address is itself a localized string, so each language can lead to its own page. The press
// is logged before the lookup, which means it is counted even when there is no address to open.
void BuildingDetailController::OpenAddress(const std::string& id, const char* eventName) {
    PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
    Services::Analytics().LogEvent(
        eventName, {{"Country_Index", _countryIndex},
                    {"Country_Name", Enums::CountryName(Constants::GetCountryType(_countryIndex))},
                    {"Building_Index", _buildingIndex}});
    const std::optional<std::string> address = LocalizationManager::GetSharedInstance().GetLocalizedString(id);
    if (!address || address->empty()) return;  // the lookup logged the missing ID
    Services::Device().OpenURL(*address);
}
