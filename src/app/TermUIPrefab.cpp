// The terms panel's nodes: the window with its title and a line of why, and per document a title
// with the link to its web page, the scrolling box of its text and the agree check.
#include <array>

#include "app/TermUIController.h"
#include "localization/TextLocalizationController.h"
#include "platform/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/PillFit.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kWindow{736, 1110};
constexpr float kWindowY = 10;
constexpr Vector2 kBox{672, 270};
constexpr float kLinkMaxWidth = 250;
const Color kTitleColor = Color::FromHex("#D9705B");

struct DocumentIds {
    const char* name;
    const char* title;
    const char* agree;
};

TermUIController::Document Section(Node& window, const DocumentIds& ids, float top, const SpritePtr& unchecked) {
    TermUIController::Document document;
    Node& section = UiKit::Child(window, ids.name, {0, top}, {kBox.x, 470}, {0.5f, 0.5f});

    Text& title = UiKit::LocalizedLabel(section, "Title", ids.title, {-100, 195}, {440, 60}, 36, kTitleColor);
    title.alignment = TextAnchor::MiddleLeft;
    title.bold = true;
    Button& link = UiKit::PillButton(section, "Button_Link", "Sprites/UI/Button_Pill", {226, 195}, {200, 74},
                                     Color::White());
    Text& linkLabel = *link.node().Find("Text")->GetComponent<Text>();
    linkLabel.fontSize = 26;
    linkLabel.node().AddComponent<TextLocalizationController>()._localizationId = "Term_Link";
    // A long word (German) widens the pill towards the title before the text shrinks.
    link.node().AddComponent<PillFit>().Setup(linkLabel, kLinkMaxWidth, 1.0f);
    document.linkButton = &link;

    // The box clips its content, which grows to the text and scrolls.
    Image& box = UiKit::Picture(section, "Scroll", "Sprites/Setting/Document_Box", {0, 15}, kBox, true);
    box.raycastTarget = true;
    Node& viewport = UiKit::Child(box.node(), "Viewport", {0, 0}, {kBox.x - 16, kBox.y - 16});
    viewport.AddComponent<RectMask>();
    Node& content = Node::Create("Content", &viewport);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.anchoredPosition = {0, -10};
    contentRect.sizeDelta = {0, kBox.y};
    Node& textNode = Node::Create("Text", &content);
    auto& textRect = textNode.AddComponent<RectTransform>();
    textRect.anchorMin = textRect.anchorMax = {0.5f, 1};
    textRect.pivot = {0.5f, 0};
    textRect.sizeDelta = {TermUIController::kTextWidth, kBox.y};
    auto& text = textNode.AddComponent<Text>();
    text.font = "Fonts/Roboto-Medium";
    text.fontSize = 24;
    text.lineSpacing = 1.15f;
    text.alignment = TextAnchor::UpperLeft;
    text.color = UiKit::Ink();
    auto& scroll = box.node().AddComponent<ScrollRect>();
    scroll.content = &contentRect;
    scroll.viewport = viewport.GetComponent<RectTransform>();
    // The text keeps left of the scroll bar.
    textRect.anchoredPosition = {-(kBox.x - 16 - TermUIController::kTextWidth) * 0.5f + 6, 0};

    // That the box scrolls: a fade over its foot while text lies below, and a bar at its right.
    Image& fade = UiKit::Picture(box.node(), "Fade", "Sprites/Setting/Document_Fade", {-8, -kBox.y * 0.5f + 40},
                                 {kBox.x - 40, 56});
    fade.raycastTarget = false;
    Image& track = UiKit::Picture(box.node(), "ScrollBar", "Sprites/Setting/Scroll_Track", {kBox.x * 0.5f - 20, 0},
                                  {10, kBox.y - 48}, true);
    track.raycastTarget = false;
    Image& thumb = UiKit::Picture(track.node(), "Thumb", "Sprites/Setting/Scroll_Thumb", {0, 0}, {10, 80}, true);
    thumb.raycastTarget = false;
    auto& thumbRect = *thumb.node().GetComponent<RectTransform>();
    thumbRect.anchorMin = thumbRect.anchorMax = {0.5f, 1};
    thumbRect.pivot = {0.5f, 1};
    auto& hint = box.node().AddComponent<TermScrollHint>();
    hint.scroll = &scroll;
    hint.track = track.node().GetComponent<RectTransform>();
    hint.thumb = &thumbRect;
    hint.fade = fade.node().GetComponent<RectTransform>();
    document.content = &contentRect;
    document.text = &text;

    // The whole row is the agree button: the check and its line.
    Node& agree = UiKit::Child(section, "Button_Agree", {0, -180}, {kBox.x, 84});
    agree.AddComponent<Image>().color = {1, 1, 1, 0};
    document.agreeButton = &agree.AddComponent<Button>();
    Image& check = UiKit::Picture(agree, "Check", "Sprites/Setting/Check_Off", {-kBox.x * 0.5f + 44, 0}, {68, 68});
    check.sprite = unchecked;
    document.checkImage = &check;
    Text& agreeText = UiKit::LocalizedLabel(agree, "Text", ids.agree, {40, 0}, {kBox.x - 110, 64}, 30);
    agreeText.alignment = TextAnchor::MiddleLeft;
    return document;
}

}  // namespace

TermUIController& TermUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "TermUI");
    Node& window = UiKit::Picture(root, "Window", "Sprites/UI/Popup", {0, kWindowY}, kWindow, true).node();
    UiKit::LocalizedLabel(window, "Title", "Term_Title", {0, kWindow.y * 0.5f - 68}, {kWindow.x - 120, 64}, 44,
                          kTitleColor)
        .bold = true;
    Text& intro = UiKit::LocalizedLabel(window, "Intro", "Term_Text", {0, kWindow.y * 0.5f - 128},
                                        {kWindow.x - 100, 52}, 28, UiKit::SoftInk());
    intro.lineSpacing = 1.1f;

    auto& controller = root.AddComponent<TermUIController>();
    controller._checkImageList = {LoadSprite("Sprites/Setting/Check_Off", 68, 68),
                                  LoadSprite("Sprites/Setting/Check_On", 68, 68)};
    controller._documents[0] = Section(window, {"Privacy", "Term_Privacy_Title", "Term_Privacy_Agree"}, 175,
                                       controller._checkImageList[0]);
    controller._documents[1] = Section(window, {"Terms", "Term_Service_Title", "Term_Service_Agree"}, -305,
                                       controller._checkImageList[0]);
    PanelController::AddPanelClips(root, &window);
    return controller;
}
