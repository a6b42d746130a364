/*
 * Builds an encyclopedia card and fills it from the saved progress. Create lays out the node tree
 * once and hands the picture, labels and button to the controller, so the other methods work
 * through those pointers. SetBuildingItemUI does the full fill, including the size and layout that
 * follow from the picture, while SetBuildingItem changes only name and tint. A card therefore
 * needs the full fill before it can be revealed.
 */
#include "collection/BuildingItemController.h"

#include <string>

#include "collection/BuildingInfoController.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

BuildingItemController& BuildingItemController::Create(Node& parent) {
    Node& card = UiKit::Child(parent, "BuildInfo_Level", {0, 0}, {210, 210});
    // The whole card takes the tap; the picture and labels let it through.
    Image& hit = card.AddComponent<Image>();
    hit.color = {1, 1, 1, 0};
    auto& button = card.AddComponent<Button>();

    Image& shadow = UiKit::Picture(card, "Shadow", "Sprites/CollectionUI/Card_Shadow", {0, -70}, {180, 44});
    shadow.raycastTarget = false;
    Node& picture = UiKit::Child(card, "Image_Building", {0, 0}, {200, 200});
    Image& image = picture.AddComponent<Image>();
    image.raycastTarget = false;
    auto* pictureRect = picture.GetComponent<RectTransform>();
    // With the pivot at the bottom edge, a taller picture grows upwards from its baseline;
    // PlaceName relies on this when it sets the position.
    pictureRect->pivot = {0.5f, 0};

    Image& badge = UiKit::Picture(card, "Level", "Sprites/CollectionUI/Level_Badge", {-70, 80}, {84, 40});
    badge.raycastTarget = false;
    Text& level = UiKit::Label(badge.node(), "Text", {0, 1}, {76, 34}, 22, Color::White());
    level.bold = true;
    level.bestFit = true;
    level.bestFitMin = 14;

    Text& name = UiKit::Label(card, "Text_Name", {0, -100}, {206, 56}, 24, UiKit::Ink());
    name.bold = true;
    name.bestFit = true;
    name.bestFitMin = 14;
    name.lineSpacing = 0.95f;

    auto& controller = card.AddComponent<BuildingItemController>();
    controller._buildingImage = &image;
    controller._buildingLevel = &level;
    controller._buildingName = &name;
    controller._button = &button;
    return controller;
}

// Order matters here: the sprite gives the native size, the scale shrinks it, and PlaceName then
// reads the resulting height.
void BuildingItemController::SetBuildingItemUI(int countryIndex, int buildingIndex) {
    _buildingLevel->SetText("LV." + std::to_string(buildingIndex + 1));
    _buildingImage->SetSprite(BuildingInfoController::GetBuildingSprite(countryIndex, buildingIndex));
    _buildingImage->SetNativeSize();
    // Multiplies in place, so it must follow SetNativeSize; without that reset a second fill would
    // shrink the picture again.
    _buildingImage->node().GetComponent<RectTransform>()->sizeDelta *= kPictureScale;
    PlaceName();
    auto& l10n = LocalizationManager::GetSharedInstance();
    // The found tier is a count and the index starts at 0: with a found tier of 3, cards 0 to 2
    // are named and card 3 stays a silhouette.
    if (buildingIndex < GameData::GetCountryFoundTier(countryIndex)) {
        l10n.SetUIText(l10n.GetBuildingName(Constants::GetCountryType(countryIndex), buildingIndex + 1), _buildingName,
                       false);
        _buildingImage->material.clear();
        _buildingImage->color = Color::White();
    } else {
        l10n.SetLabelLocalization("Collect_None", _buildingName, false);
        // A flat shadow of its outline: what the building looks like stays a surprise.
        _buildingImage->material.clear();
        _buildingImage->color = Silhouette();
    }
}

// Does not consult the found tier; the caller decides that the building is found. Picture, level
// and positions stay as the full fill left them.
void BuildingItemController::SetBuildingItem(int countryIndex, int buildingIndex) {
    auto& l10n = LocalizationManager::GetSharedInstance();
    l10n.SetUIText(l10n.GetBuildingName(Constants::GetCountryType(countryIndex), buildingIndex + 1), _buildingName,
                   false);
    _buildingImage->material.clear();
    _buildingImage->color = Color::White();
}

void BuildingItemController::PlaceName() {
    // The picture stands on the card's baseline; level and name keep to its top and foot.
    const float height = _buildingImage->node().GetComponent<RectTransform>()->sizeDelta.y;
    // Centres the picture 12 units above the card's middle. For a height of 200 the base is -88,
    // which puts the shadow at -84, the name at -122 and the level badge at 98.
    const float base = -height / 2 + 12;
    _buildingImage->node().GetComponent<RectTransform>()->anchoredPosition = {0, base};
    if (Node* shadow = node().Find("Shadow")) shadow->GetComponent<RectTransform>()->anchoredPosition = {0, base + 4};
    _buildingName->node().GetComponent<RectTransform>()->anchoredPosition = {0, base - 34};
    _buildingLevel->node().parent()->GetComponent<RectTransform>()->anchoredPosition = {-66, base + height - 14};
}
