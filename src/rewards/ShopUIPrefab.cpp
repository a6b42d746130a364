// The shop panel's nodes: the window with its title and close cross, the offer slot holding either
// the free gift or the video offer, and the row of what the player holds.
#include <array>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/RewardCeremony.h"
#include "rewards/ShopUIController.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kWindow{640, 900};
const Color kTitleColor = Color::FromHex("#D9705B");

// One offer: its picture in the slot, a title, a line and the pill that takes it.
Button& Offer(Node& window, std::string_view name, std::string_view picture, std::string_view titleId,
              std::string_view scriptId, std::string_view buttonId, std::string_view buttonName) {
    Node& offer = UiKit::Child(window, name, {0, 0}, kWindow);
    Image& art = UiKit::Picture(offer, "Image", picture, {0, 200}, {250, 250});
    art.preserveAspect = true;
    Text& title = UiKit::LocalizedLabel(offer, "Title", titleId, {0, 30}, {460, 56}, 40, kTitleColor);
    title.bold = true;
    Text& script = UiKit::LocalizedLabel(offer, "Script", scriptId, {0, -50}, {460, 96}, 30, UiKit::Ink());
    script.lineSpacing = 1.1f;
    return UiKit::LocalizedPill(offer, buttonName, buttonId, true, {0, -215}, {320, 112});
}

}  // namespace

ShopUIController& ShopUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "ShopUI");
    Node& window = UiKit::Picture(root, "Window", "Sprites/UI/Popup", {0, 0}, kWindow, true).node();
    UiKit::LocalizedLabel(window, "Title", "World_Shop", {0, kWindow.y * 0.5f - 64}, {kWindow.x - 120, 64}, 44,
                          kTitleColor)
        .bold = true;
    UiKit::Picture(window, "OfferSlot", "Sprites/Shop/Shop_OfferSlot", {0, 90}, {540, 470}, true);

    Button& gift = Offer(window, "FreeGift", "Sprites/Shop/Shop_GiftBox", "Shop_FreeGift_Title",
                         "Shop_FreeGift_Script", "Shop_FreeGift_Button", "Button_Get");
    Button& video = Offer(window, "AdReward", "Sprites/Shop/Shop_Video", "Shop_Video_Title", "Shop_Video_Script",
                          "Shop_Video_Button", "Button_Watch");

    // What the player holds, so a reward is seen to land.
    Node& items = UiKit::Child(window, "Items", {0, -352}, {540, 110});
    constexpr std::array<std::pair<Enums::ItemType, const char*>, 3> kItems{{
        {Enums::ItemType::TierUp, "Sprites/Items/Item_MagicWand"},
        {Enums::ItemType::ClearLowTier, "Sprites/Items/Item_Cleaner"},
        {Enums::ItemType::StartBoost, "Sprites/Items/Item_StartBoost"},
    }};
    auto& controller = root.AddComponent<ShopUIController>();
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        const float x = -170.0f + 170.0f * static_cast<float>(i);
        Node& item = UiKit::Child(items, "Item_" + std::to_string(static_cast<int>(kItems[i].first)), {x, 0},
                                  {150, 110});
        Image& icon = UiKit::Picture(item, "Icon", kItems[i].second, {-22, 0}, {92, 92});
        icon.preserveAspect = true;
        Text& count = UiKit::CountBadge(item, "Count", {36, -26}, 52);
        controller._itemCountText[static_cast<std::size_t>(kItems[i].first)] = &count;
    }

    Image& crossFace = UiKit::Picture(window, "Button_Close", "Sprites/UI/Button_Close",
                                      {kWindow.x * 0.5f - 28, kWindow.y * 0.5f - 28}, {88, 88});
    crossFace.raycastTarget = true;
    Button& close = crossFace.node().AddComponent<Button>();

    PanelController::AddPanelClips(root, &window);
    controller._freeGiftObject = gift.node().parent();
    controller._freeGiftButton = &gift;
    controller._adRewardObject = video.node().parent();
    controller._adRewardButton = &video;
    controller._closeButton = &close;

    // Over everything of the shop, in the window's coordinates.
    RewardCeremony& ceremony = RewardCeremony::Create(root);
    for (const auto& [type, sprite] : kItems) {
        const auto t = static_cast<std::size_t>(type);
        ceremony._rows[t].count = controller._itemCountText[t];
        ceremony._rows[t].icon = items.Find("Item_" + std::to_string(static_cast<int>(type)) + "/Icon");
    }
    controller._ceremony = &ceremony;
    return controller;
}
