// The prefabs of the three item panels: the start-boost offer, the wand's confirmation and the
// received items.
#include <array>

#include "board/ItemCountUIController.h"
#include "board/MagicStickUIController.h"
#include "board/PlayUiKit.h"
#include "board/StartItemUIController.h"
#include "platform/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {

Button& CloseCross(Node& window, Vector2 windowSize) {
    Image& face = UiKit::Picture(window, "Button_Close", "Sprites/UI/Button_Close",
                                 {windowSize.x * 0.5f - 28, windowSize.y * 0.5f - 28}, {88, 88});
    face.raycastTarget = true;
    return face.node().AddComponent<Button>();
}

// An item icon with its price "x n" beside it, the way the use buttons show what they cost.
Text& Price(Node& parent, std::string_view icon, Vector2 position) {
    Node& row = UiKit::Child(parent, "Price", position, {200, 70});
    UiKit::Picture(row, "Icon", icon, {-40, 0}, {64, 64});
    Text& text = UiKit::Label(row, "Text", {30, 0}, {90, 56}, 36, Color::White());
    text.bold = true;
    text.alignment = TextAnchor::MiddleLeft;
    return text;
}

Node& PictureSlot(Node& parent, std::string_view name, Vector2 position, float glowSize) {
    Image& glow = UiKit::Picture(parent, std::string(name) + "Glow", "Sprites/InGame/Glow", position,
                                 {glowSize, glowSize});
    glow.raycastTarget = false;
    Node& slot = UiKit::Child(parent, name, position, {256, 256});
    slot.AddComponent<Image>().preserveAspect = true;
    return slot;
}

}  // namespace

StartItemUIController& StartItemUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "StartItemUI");
    constexpr Vector2 kWindow{620, 760};
    Node& window = PlayUiKit::Window(root, kWindow, "Item_StartBoost");
    Node& picture = PictureSlot(window, "BuildingImage", {0, 140}, 300);
    Text& script = UiKit::Label(window, "ScriptText", {0, -70}, {520, 110}, 32, UiKit::Ink());
    script.bestFit = true;
    script.bestFitMin = 18;
    script.lineSpacing = 1.1f;
    Text& count = UiKit::Label(window, "ItemCountText", {0, -150}, {400, 44}, 28, UiKit::SoftInk());
    Button& use = UiKit::PillButton(window, "Button_Use", "Sprites/UI/Button_Pill", {0, -262}, {320, 116},
                                    Color::White());
    use.node().Find("Text")->SetActive(false);
    Text& price = Price(use.node(), "Sprites/Items/Item_StartBoost", {0, 4});
    Button& close = CloseCross(window, kWindow);

    auto& controller = root.AddComponent<StartItemUIController>();
    PanelController::AddPanelClips(root, &window);
    controller._closeButton = &close;
    controller._useButton = &use;
    controller._buildingImage = picture.GetComponent<Image>();
    controller._scriptText = &script;
    controller._itemCountText = &count;
    controller._usedItemCountText = &price;
    return controller;
}

MagicStickUIController& MagicStickUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "MagicStickUI_Popup");
    constexpr Vector2 kWindow{660, 700};
    Node& window = PlayUiKit::Window(root, kWindow, "Item_Magic");
    Node& before = PictureSlot(window, "PrevImage", {-160, 110}, 230);
    before.transform.SetLocalScale(Vector3(0.8f));
    Node& after = PictureSlot(window, "TierUpImage", {160, 110}, 230);
    after.transform.SetLocalScale(Vector3(0.8f));
    Text& arrow = UiKit::Label(window, "Arrow", {0, 110}, {80, 80}, 64, UiKit::Coral());
    arrow.text = "\xE2\x96\xB6";  // a right-pointing triangle
    Text& hint = UiKit::LocalizedLabel(window, "Text", "Game_Magic_Confirm", {0, -60}, {560, 60}, 30,
                                       UiKit::Ink());
    hint.lineSpacing = 1.1f;
    Text& count = UiKit::Label(window, "ItemCount", {0, -125}, {400, 44}, 28, UiKit::SoftInk());
    Button& use = UiKit::PillButton(window, "Button_Use", "Sprites/UI/Button_Pill", {0, -230}, {320, 116},
                                    Color::White());
    use.node().Find("Text")->SetActive(false);
    Text& price = Price(use.node(), "Sprites/Items/Item_MagicWand", {0, 4});
    Button& close = CloseCross(window, kWindow);

    auto& controller = root.AddComponent<MagicStickUIController>();
    PanelController::AddPanelClips(root, &window);
    controller._prevImage = before.GetComponent<Image>();
    controller._tierUpImage = after.GetComponent<Image>();
    controller._itemCount = &count;
    controller._usedItemCount = &price;
    controller._useButton = &use;
    controller._closeButton = &close;
    return controller;
}

ItemCountUIController& ItemCountUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "ItemCountUI");
    constexpr Vector2 kWindow{620, 520};
    Node& window = PlayUiKit::Window(root, kWindow, "Item_Get");
    constexpr std::array<const char*, 4> kIcons = {"Sprites/Items/Item_Undo", "Sprites/Items/Item_Cleaner",
                                                   "Sprites/Items/Item_MagicWand",
                                                   "Sprites/Items/Item_StartBoost"};
    auto& controller = root.AddComponent<ItemCountUIController>();
    for (size_t i = 0; i < kIcons.size(); ++i) {
        Node& item = UiKit::Child(window, "Item_" + std::to_string(i), {0, 30}, {150, 150});
        UiKit::Picture(item, "Icon", kIcons[i], {0, 0}, {130, 130});
        Text& count = UiKit::CountBadge(item, "CountBgImage", {0, -80}, 64);
        count.node().SetName("Text");
        Node& effect = UiKit::Child(item, "ItemGetEffect", {0, 0}, {10, 10});
        auto& sparkle = effect.AddComponent<ParticleEffect>();
        sparkle.SetupSparkle();
        // Gold and coral: white sparkles would vanish on the cream window.
        sparkle.colors = {Color::FromHex("#FFC94A"), Color::FromHex("#F28E7A"), Color::FromHex("#7FC3E8")};
        sparkle.startSize *= 40;
        sparkle.endSize *= 40;
        sparkle.speedMin *= 60;
        sparkle.speedMax *= 60;
        controller._itemObj[i] = &item;
    }
    Button& ok = UiKit::LocalizedPill(window, "Button_Ok", "Button_Ok", true, {0, -170}, {260, 104});
    controller._closeButton = &ok;
    PanelController::AddPanelClips(root, &window);
    return controller;
}
