// The building detail's prefab:
//
//   BuildingDetailUI (BuildingDetailController)
//     Window                 the cream box; its title line names the country and the level
//       ScrollView/Viewport/Content
//         NameRibbon/Text    the building's name over the picture
//         Glow, Image_Building
//         Explanation/Text   the description on a soft card
//         Bottom             the article and video buttons
//       More                 the arrow that says the text goes on below
//     Button_Close
#include "board/PlayUiKit.h"
#include "collection/BuildingDetailController.h"
#include "collection/CollectionKit.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/PillFit.h"
#include "ui/UiKit.h"

namespace {

// Builds the tree of the building detail and hands its parts to the controller. The window holds a
// title line and a scrolling list, and everything about the building lies in the list's content.
// The vertical positions and heights given to ribbon, glow, picture, explanation and button row
// are starting values, which ApplyHeightLayout replaces at each opening; widths, fonts and draw
// order are settled here. What has to stay put during scrolling, the arrow and the cross, is kept
// outside the content.
constexpr Vector2 kWindow{716, 1190};
constexpr Vector2 kTop{0.5f, 1};

// Puts anchors and pivot at the middle of the top edge. A y of -500 then means that the top lies
// 500 below the parent's top, and a change of height grows the node downwards without moving that
// edge. ApplyHeightLayout counts on this for each node passed through here.
RectTransform& TopAnchored(Node& node) {
    auto* rect = node.GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = kTop;
    rect->pivot = {0.5f, 1};
    return *rect;
}

// Each address pill may grow to the middle of the row (660 wide, pills centred at -170 and 170).
constexpr float kAddressMaxWidth = 330;

Button& AddressButton(Node& parent, const char* name, const char* id, const char* icon, Vector2 at, bool primary) {
    Button& button = UiKit::LocalizedPill(parent, name, id, primary, at, {300, 104});
    Node& label = *button.node().Find("Text");
    auto* rect = label.GetComponent<RectTransform>();
    // Moves the label right to make room for the icon. Its left edge lands at -67 (28 - 95), and
    // the icon, centred 33 further left at -100 and 52 wide, ends at -74, which leaves a gap of 7.
    // The icon begins at -126, still 24 inside a pill that is 300 wide.
    rect->anchoredPosition = {28, 7};
    rect->sizeDelta = {190, 64};
    // Held at the label's left edge, so it keeps its gap when a long label widens the pill.
    Image& glyph = UiKit::Picture(label, "Icon", icon, {-33, -1}, {52, 52}, false);
    auto* glyphRect = glyph.node().GetComponent<RectTransform>();
    glyphRect->anchorMin = glyphRect->anchorMax = {0, 0.5f};
    // The first pill leaves the icon its own colours; on the other one it is tinted.
    if (!primary) glyph.color = Color::FromHex("#F28E7A");
    glyph.raycastTarget = false;
    return button;
}

}  // namespace

BuildingDetailController& BuildingDetailController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "BuildingDetailUI");
    // Gets an empty title because the line below is filled by the controller with country and
    // level.
    Node& window = PlayUiKit::Window(root, kWindow, "", -30);
    Text& country = UiKit::Label(window, "Title", {0, kWindow.y / 2 - 64}, {560, 60}, 38, Color::FromHex("#D9705B"));
    country.bold = true;
    country.bestFit = true;
    country.bestFitMin = 20;

    // Centred 52 below the window's middle, the list reaches from 468 down to -572. That keeps it
    // under the title, whose lower edge is at 501, and inside the window's bottom at -595.
    Node& list = UiKit::Child(window, "ScrollView", {0, -52}, {676, 1040});
    ScrollRect& scroll = CollectionKit::ClippedList(list, {676, 1040});
    RectTransform& contentRect = CollectionKit::TopContent(scroll.viewport->node(), "Content");
    Node& content = contentRect.node();
    scroll.content = &contentRect;

    Node& ribbon = UiKit::Child(content, "NameRibbon", {0, -80}, {560, 112}, kTop);
    UiKit::Picture(ribbon, "Image", "Sprites/InGame/Banner", {0, 0}, {560, 112}, true);
    Text& name = UiKit::Label(ribbon, "Text", {0, 8}, {420, 60}, 40, Color::White());
    name.bold = true;
    name.bestFit = true;
    name.bestFitMin = 18;

    // Created before the picture so that it is drawn behind it. Its anchors move to the top like
    // the others', but the pivot stays in the centre, because ApplyHeightLayout positions it by
    // the picture's middle.
    Image& glowImage = UiKit::Picture(content, "Glow", "Sprites/InGame/Glow", {0, -200}, {460, 460});
    glowImage.node().GetComponent<RectTransform>()->anchorMin = kTop;
    glowImage.node().GetComponent<RectTransform>()->anchorMax = kTop;
    glowImage.raycastTarget = false;
    // The 256 square is a placeholder: SetOnUI sizes the picture from its sprite.
    Node& picture = UiKit::Child(content, "Image_Building", {0, -200}, {256, 256}, kTop);
    TopAnchored(picture);
    Image& image = picture.AddComponent<Image>();
    image.raycastTarget = false;

    Node& explanation = UiKit::Child(content, "Explanation", {0, -500}, {620, 200}, kTop);
    TopAnchored(explanation);
    // Starts 12 above the explanation's top and is 20 wider, so the card shows as a margin round
    // the text. It has to be created before the text to lie behind it.
    Image& card = UiKit::Picture(explanation, "Background", "Sprites/UI/Panel", {0, 12}, {640, 240}, true);
    TopAnchored(card.node());
    card.raycastTarget = false;
    Text& description = UiKit::Label(explanation, "Text", {0, 0}, {560, 200}, 30, UiKit::Ink());
    TopAnchored(description.node());
    description.alignment = TextAnchor::UpperLeft;
    description.lineSpacing = 1.2f;

    Node& bottom = UiKit::Child(content, "Bottom", {0, -800}, {660, 120}, kTop);
    TopAnchored(bottom);
    // At its full 330 this pill ends at -5 (-170 + 165) and the other begins at 5, so two widened
    // pills still leave 10 between them.
    Button& wiki = AddressButton(bottom, "Button_Wiki", "Detail_Wiki", "Sprites/CollectionUI/Icon_Wiki", {-170, -60},
                                 true);
    Button& video = AddressButton(bottom, "Button_Youtube", "Detail_Youtube", "Sprites/CollectionUI/Icon_Video",
                                  {170, -60}, false);
    // A long label (German) widens its pill into the row's free room before the text shrinks.
    for (Button* pill : {&wiki, &video})
        pill->node().AddComponent<PillFit>().Setup(*pill->node().Find("Text")->GetComponent<Text>(), kAddressMaxWidth,
                                                   0.0f);

    // A child of the window and not of the content, so it stays at the lower edge while the text
    // scrolls beneath it.
    Image& more = UiKit::Picture(window, "More", "Sprites/CollectionUI/Scroll_Hint", {0, -kWindow.y / 2 + 44}, {48, 30});
    more.raycastTarget = false;
    Tween::LocalMoveY(more.node(), -10, 0.6f, Ease::InOutQuad).Loops(-1);

    RectTransform* crossRect = nullptr;
    Button& cross = CollectionKit::CloseCross(root, crossRect);

    auto& controller = root.AddComponent<BuildingDetailController>();
    PanelController::AddPanelClips(root, &window);
    controller._closeButton = &cross;
    // Kept apart from the button because SetOnUI moves the cross on iPhones.
    controller._closeButtonRect = crossRect;
    controller._content = &contentRect;
    controller._scrollView = &scroll;
    controller._buildingImage = &image;
    controller._buildingName = &name;
    controller._buildingNameImage = &ribbon;
    controller._buildingCountry = &country;
    controller._buildingDescription = &description;
    controller._explanationObject = explanation.GetComponent<RectTransform>();
    controller._explanationBackground = &card;
    controller._bottomObject = bottom.GetComponent<RectTransform>();
    controller._moreText = &more.node();
    controller._pictureGlow = &glowImage;
    controller._wikiButton = &wiki;
    controller._youtubeButton = &video;
    return controller;
}
