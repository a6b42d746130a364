// The play screen's prefab:
//
//   PlaySceneUI (PlaySceneUIController)
//     TopUI             shop, collection, photo album, settings (slides up)
//     TutorialTopUI     the lesson's top strip in the row's place (slides down for the lesson)
//     CenterUI          building information with badge, new-building banner, treasure strip
//     BottomUI          the item strip: undo, cleaner, wand with their counts (slides down)
//     MagicStickUI      the tier-up picking strip with its cancel (drops in from the top)
#include <array>

#include "board/BlockController.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneUIController.h"
#include "board/PlayUiKit.h"
#include "data/GameData.h"
#include "platform/Tween.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PillFit.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr float kTopButton = 104;
// The block inside the building-information button lives on this layer, which the board's camera
// does not draw; the button shows its picture.
constexpr int kUiLayer = 5;

Node& Anchor(Node& parent, std::string_view name) {
    return UiKit::Fill(parent, name);
}

void SetLayerRecursive(Node& node, int layer) {
    node.layer = layer;
    for (const auto& child : node.children()) SetLayerRecursive(*child, layer);
}

void BuildTop(Node& screen, PlaySceneUIController& ui) {
    Node& top = Anchor(screen, "TopUI");
    ui._topUIAnchor = top.GetComponent<RectTransform>();
    Node& row = UiKit::Child(top, "Row", {0, -92}, {750, 130}, kTop);
    ui._shopButton =
        &PlayUiKit::IconButton(row, "Button_Shop", "Sprites/InGame/Icon_Shop", {-290, 0}, kTopButton);
    // The world screen's pictures: the chest is the collection and the photo the album on both
    // screens (the camera takes a photo, the book is the encyclopedia).
    ui._collectionButton = &PlayUiKit::IconButton(row, "Button_Collection", "Sprites/World/Icon_Collection",
                                                  {-170, 0}, kTopButton);
    ui._photoLibraryButton =
        &PlayUiKit::IconButton(row, "Button_Photo", "Sprites/World/Icon_Album", {-50, 0}, kTopButton);
    ui._settingButton =
        &PlayUiKit::IconButton(row, "Button_Setting", "Sprites/InGame/Icon_Pause", {290, 0}, kTopButton);
    Image& ring = UiKit::Picture(ui._collectionButton->node(), "TreasureTutorialHighlight",
                                 "Sprites/UI/Badge", {0, 0}, {kTopButton + 30, kTopButton + 30});
    ring.color = {1, 0.9f, 0.5f, 0.5f};
    ring.node().SetAsFirstSibling();
    ring.node().SetActive(false);
    ui._treasureTutorialCollection = &ring.node();
    // The lesson's top strip: the row's place without the shortcuts, where the lesson panel's
    // skip button stands. It waits above the screen until a lesson starts.
    Node& tutorialTop = Anchor(screen, "TutorialTopUI");
    tutorialTop.transform.SetLocalPosition({0, 500, 0});
    ui._playTutorialTopUIAnchor = tutorialTop.GetComponent<RectTransform>();
}

void BuildCenter(Node& screen, PlaySceneUIController& ui, int country, const PlayBoardController* board) {
    Node& center = Anchor(screen, "CenterUI");
    ui._centerUIAnchor = center.GetComponent<RectTransform>();

    // Building information: the highest building found, in a round frame, with the count of
    // buildings found since it was last opened.
    Image& frame = UiKit::Picture(center, "Button_BuildingInfo", "Sprites/InGame/Button_Cream", {272, -236},
                                  {150, 150}, false);
    frame.node().GetComponent<RectTransform>()->anchorMin =
        frame.node().GetComponent<RectTransform>()->anchorMax = kTop;
    frame.raycastTarget = true;
    ui._buildingInfoButton = &frame.node().AddComponent<Button>();
    Node& blockPicture = UiKit::Child(frame.node(), "BlockAnchor", {0, 6}, {118, 118});
    Image& picture = blockPicture.AddComponent<Image>();
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    // Off until the screen sets the highest building found; an image without a picture would
    // draw as a plain square.
    picture.SetEnabled(false);
    ui._blockAnchor = &blockPicture;
    if (board) {
        // A copy of the country's block keeps the shown tier, as the board's blocks do.
        const auto& prefab = board->_blockPrefab[static_cast<size_t>(country)];
        if (prefab) {
            Node& holder = Node::Create("BlockHolder", &blockPicture);
            holder.transform.SetLocalPosition({0, -1000, 0});
            BlockController& block = prefab(holder);
            block.node().SetName("BBBBB");
            block.transform().SetLocalPosition({0, 0, 0});
            block.transform().SetLocalScale({1, 1, 1});
            SetLayerRecursive(block.node(), kUiLayer);
            ui._buildingInfoBlock = &block;
        }
    }
    // The 3D viewer of the country's blocks, under the building button.
    Button& blocks = PlayUiKit::IconButton(center, "Button_BlockInfo", "Sprites/CollectionUI/Icon_Blocks", {292, -412}, 84);
    blocks.node().GetComponent<RectTransform>()->anchorMin = blocks.node().GetComponent<RectTransform>()->anchorMax = kTop;
    ui._blockInfoButton = &blocks;
    Text& badge = UiKit::CountBadge(frame.node(), "Image_Noti", {52, 52}, 52);
    ui._buildingNotiObject = badge.node().parent();
    ui._buildingNotiCountText = &badge;
    ui._buildingNotiObject->SetActive(false);

    // The new-building banner under the button.
    Node& banner = UiKit::Child(center, "NewBuilding", {-50, -236}, {460, 124}, kTop);
    Node& bannerBody = UiKit::Child(banner, "Body", {0, 0}, {460, 124});
    UiKit::Picture(bannerBody, "Ribbon", "Sprites/InGame/Banner", {0, 0}, {460, 124}, true);
    Text& title = UiKit::LocalizedLabel(bannerBody, "Title", "Game_New_Building", {0, 26}, {380, 36}, 26,
                                        Color::FromHex("#FFF3C4"));
    title.bold = true;
    Text& name = UiKit::Label(bannerBody, "Text", {0, -12}, {340, 48}, 36, Color::White());
    name.bold = true;
    name.bestFit = true;
    name.bestFitMin = 18;
    auto& animation = bannerBody.AddComponent<Animation>();
    animation.AddClip("NewBuilding", {[](Node& node) {
                                          node.transform.SetLocalScale(Vector3(0.4f));
                                          Tween::Scale(node, 1.0f, 0.35f, Ease::OutBack);
                                      },
                                      0.35f});
    banner.SetActive(false);
    ui._newBuildingObject = &banner;
    ui._newBuildingAnimation = &bannerBody;
    ui._newBuildingNameText = &name;

    // The treasure strip: which building hides the treasure and how long it stays.
    Node& treasure = UiKit::Child(center, "TreasureUI", {-120, -236}, {380, 96}, kTop);
    UiKit::Picture(treasure, "Background", "Sprites/UI/Panel", {0, 0}, {380, 96}, true);
    Image& glow = UiKit::Picture(treasure, "HighLight", "Sprites/UI/Panel", {0, 0}, {400, 112}, true);
    glow.color = {1, 0.85f, 0.4f, 0.6f};
    glow.node().SetAsFirstSibling();
    glow.node().SetActive(false);
    UiKit::Picture(treasure, "Icon", "Sprites/InGame/Icon_Treasure", {-140, 0}, {72, 72});
    Text& building = UiKit::Label(treasure, "BuildingName", {30, 16}, {270, 40}, 28, UiKit::Ink());
    building.bestFit = true;
    building.bestFitMin = 14;
    Text& timer = UiKit::Label(treasure, "Timer", {30, -20}, {270, 34}, 26, UiKit::Coral());
    timer.bold = true;
    treasure.SetActive(false);
    ui._treasureObject = &treasure;
    ui._treasureHightLight = &glow.node();
    ui._treasureBuildingName = &building;
    ui._treasureTimer = &timer;
}

void BuildBottom(Node& screen, PlaySceneUIController& ui) {
    Node& bottom = Anchor(screen, "BottomUI");
    ui._bottomUIAnchor = bottom.GetComponent<RectTransform>();
    Node& strip = UiKit::Child(bottom, "ItemStrip", {0, 96}, {560, 170}, kBottom);
    UiKit::Picture(strip, "Background", "Sprites/InGame/Strip_Bottom", {0, 0}, {560, 170}, true);
    constexpr std::array<const char*, 3> kIcons = {"Sprites/Items/Item_Undo", "Sprites/Items/Item_Cleaner",
                                                   "Sprites/Items/Item_MagicWand"};
    constexpr std::array<const char*, 3> kNames = {"Button_Undo", "Button_Cleaner", "Button_MagicStick"};
    for (size_t i = 0; i < 3; ++i) {
        const float x = -170.0f + 170.0f * static_cast<float>(i);
        Button& button = PlayUiKit::IconButton(strip, kNames[i], kIcons[i], {x, 6}, 124);
        ui._itemButtons[i] = &button;
        if (i > 0)
            ui._itemCountText[i] = &UiKit::CountBadge(button.node(), "CountBgImage", {44, -40}, 50);
    }
    Image& highlight = UiKit::Picture(ui._itemButtons[0]->node(), "TutorialHighlight", "Sprites/UI/Badge",
                                      {0, 0}, {156, 156});
    highlight.color = {1, 0.9f, 0.5f, 0.45f};
    highlight.node().SetAsFirstSibling();
    highlight.node().SetActive(false);
    ui._playTutorialUndoHighlight = &highlight.node();
    Image& hand = UiKit::Picture(ui._itemButtons[0]->node(), "TutorialHand", "Sprites/InGame/Swipe_Hint",
                                 {40, 80}, {90, 90});
    hand.node().SetActive(false);
    ui._playTutorialUndoHand = &hand.node();
}

void BuildPicking(Node& screen, PlaySceneUIController& ui) {
    Node& picking = UiKit::Child(screen, "MagicStickUI", {0, 0}, {650, 190}, kTop);
    picking.transform.SetLocalPosition({0, 108, 0});
    picking.GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    UiKit::Picture(picking, "Background", "Sprites/UI/Panel", {0, 0}, {650, 190}, true);
    UiKit::Picture(picking, "Icon", "Sprites/Items/Item_MagicWand", {-245, 8}, {100, 100});
    Text& hint = UiKit::LocalizedLabel(picking, "Text", "Game_Magic_Select", {-10, 8}, {340, 120}, 30,
                                       UiKit::Ink());
    hint.lineSpacing = 1.1f;
    ui._magicStickCancelButton =
        &UiKit::LocalizedPill(picking, "Button_Cancel", "Button_Cancel", false, {230, 8}, {150, 84});
    // A long label (German) widens the pill leftward, the hint's wrapped lines giving it the room.
    auto& fit = ui._magicStickCancelButton->node().AddComponent<PillFit>();
    fit._air = 0;  // "Cancel" just fits as built
    fit.Setup(*ui._magicStickCancelButton->node().Find("Text")->GetComponent<Text>(), 225, 1.0f);
    fit.GiveWay(*hint.node().GetComponent<RectTransform>(), 12);
    ui._magicStickObject = picking.GetComponent<RectTransform>();
}

}  // namespace

PlaySceneUIController& PlaySceneUIController::Create(Node& parent, const PlayBoardController* board) {
    Node& screen = UiKit::Fill(parent, "PlaySceneUI");
    auto& ui = screen.AddComponent<PlaySceneUIController>();
    BuildTop(screen, ui);
    BuildCenter(screen, ui, GameData::GetSelectedCountryIndex(), board);
    BuildBottom(screen, ui);
    BuildPicking(screen, ui);
    if (ui._buildingInfoBlock) ui._buildingInfoBlock->InitTierAnchorForUI();
    return ui;
}
