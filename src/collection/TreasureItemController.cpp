#include "collection/TreasureItemController.h"

#include "data/Constants.h"
#include "localization/LocalizationManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kEntry{640, 260};

Text& Line(Node& parent, const char* name, Vector2 at, Vector2 size, int fontSize, Color color, bool bold) {
    Text& text = UiKit::Label(parent, name, at, size, fontSize, color);
    text.bold = bold;
    text.alignment = TextAnchor::UpperLeft;
    text.bestFit = true;
    text.bestFitMin = std::max(14, fontSize / 2);
    return text;
}

}  // namespace

TreasureItemController& TreasureItemController::Create(Node& parent) {
    Node& entry = UiKit::Child(parent, "Treasure_Item", {0, 0}, kEntry, {0.5f, 1});
    entry.GetComponent<RectTransform>()->pivot = {0.5f, 1};
    UiKit::Picture(entry, "Background", "Sprites/UI/Panel", {0, 0}, kEntry, true).raycastTarget = false;

    Node& unlocked = UiKit::Fill(entry, "Unlocked");
    UiKit::Picture(unlocked, "Plate", "Sprites/CollectionUI/Plate", {-198, 0}, {214, 214});
    Node& picture = UiKit::Child(unlocked, "Image", {-198, 0}, {190, 190});
    Image& image = picture.AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    Text& country = Line(unlocked, "Text_Country", {104, 86}, {380, 36}, 24, Color::FromHex("#D9705B"), true);
    Text& name = Line(unlocked, "Text_Name", {104, 48}, {380, 50}, 34, UiKit::Ink(), true);
    Text& description = Line(unlocked, "Text_Description", {104, -46}, {380, 130}, 24, UiKit::SoftInk(), false);
    description.lineSpacing = 1.15f;

    Node& locked = UiKit::Fill(entry, "Locked");
    UiKit::Picture(locked, "Plate", "Sprites/CollectionUI/Plate", {-198, 0}, {214, 214});
    Node& shadow = UiKit::Child(locked, "Image", {-198, 0}, {190, 190});
    Image& silhouette = shadow.AddComponent<Image>();
    silhouette.preserveAspect = true;
    silhouette.raycastTarget = false;
    silhouette.material = "Material/Grayscale";
    silhouette.color = {0.55f, 0.5f, 0.5f, 0.55f};
    UiKit::Picture(locked, "Lock", "Sprites/World/Icon_Lock", {-198, 0}, {84, 84}).raycastTarget = false;
    Text& lockedCountry = Line(locked, "Text_Country", {104, 86}, {380, 36}, 24, Color::FromHex("#D9705B"), true);
    Text& lockedName = Line(locked, "Text_Name", {104, 48}, {380, 50}, 34, UiKit::SoftInk(), true);
    lockedName.SetText("? ? ?");
    Text& lockedDescription =
        Line(locked, "Text_Description", {104, -46}, {380, 130}, 24, UiKit::SoftInk(), false);
    lockedDescription.lineSpacing = 1.15f;

    auto& controller = entry.AddComponent<TreasureItemController>();
    controller._unlockedObject = &unlocked;
    controller._lockedObject = &locked;
    controller._image = &image;
    controller._lockedImage = &silhouette;
    controller._name = &name;
    controller._countryName = &country;
    controller._description = &description;
    controller._lockedCountryName = &lockedCountry;
    controller._lockedDescription = &lockedDescription;
    return controller;
}

void TreasureItemController::SetTreasureItemUI(int tabIndex, int treasureAndCountryIndex, const SpritePtr& picture) {
    auto& l10n = LocalizationManager::GetSharedInstance();
    const Enums::Country country = Constants::GetCountryType(treasureAndCountryIndex);
    _image->SetSprite(picture);
    _lockedImage->SetSprite(picture);
    const std::string countryName = l10n.GetCountryName(country);
    l10n.SetUIText(countryName, _countryName, false);
    l10n.SetUIText(countryName, _lockedCountryName, false);
    l10n.SetUIText(l10n.GetTreasureName(country, tabIndex + 1), _name, false);
    l10n.SetUIText(l10n.GetTreasureDescription(country, tabIndex + 1), _description, false);
    l10n.SetUIText(l10n.GetLockedTreasureDescription(country), _lockedDescription, false);
    SetOnOff(false);
}

void TreasureItemController::SetOnOff(bool isOn) {
    _unlockedObject->SetActive(isOn);
    _lockedObject->SetActive(!isOn);
}

bool TreasureItemController::IsUnlockedShown() const {
    return _unlockedObject->activeSelf();
}
