#include "ui/UiKit.h"

#include <algorithm>
#include <string>

#include "localization/TextLocalizationController.h"
#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PanelController.h"

Node& UiKit::Child(Node& parent, std::string_view name, Vector2 position, Vector2 size, Vector2 anchor) {
    Node& node = Node::Create(name, &parent);
    auto& rect = node.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return node;
}

Node& UiKit::Fill(Node& parent, std::string_view name) {
    Node& node = Node::Create(name, &parent);
    node.AddComponent<RectTransform>().Stretch();
    return node;
}

Text& UiKit::Label(Node& parent, std::string_view name, Vector2 position, Vector2 size, int fontSize, Color color) {
    Node& node = Child(parent, name, position, size);
    auto& text = node.AddComponent<Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.font = "Fonts/Roboto-Medium";
    return text;
}

Image& UiKit::Picture(Node& parent, std::string_view name, std::string_view sprite, Vector2 position, Vector2 size,
                      bool sliced) {
    Node& node = Child(parent, name, position, size);
    auto& image = node.AddComponent<Image>();
    // Vector art is rasterised at its drawn size for slicing, at the shown size otherwise.
    image.sprite = sliced ? LoadSprite(sprite) : LoadSprite(sprite, static_cast<int>(size.x), static_cast<int>(size.y));
    image.type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    image.raycastTarget = false;
    return image;
}

Button& UiKit::PillButton(Node& parent, std::string_view name, std::string_view sprite, Vector2 position,
                          Vector2 size, Color labelColor) {
    Image& face = Picture(parent, name, sprite, position, size, true);
    face.raycastTarget = true;
    auto& button = face.node().AddComponent<Button>();
    Text& label = Label(face.node(), "Text", {0, 7}, {size.x - 40, size.y - 28}, 36, labelColor);
    label.bestFit = true;
    label.bestFitMin = 20;
    label.bold = true;
    return button;
}

Text& UiKit::LocalizedLabel(Node& parent, std::string_view name, std::string_view id, Vector2 position, Vector2 size,
                            int fontSize, Color color) {
    Text& text = Label(parent, name, position, size, fontSize, color);
    text.bestFit = true;
    text.bestFitMin = std::max(12, fontSize / 2);
    text.node().AddComponent<TextLocalizationController>()._localizationId = std::string(id);
    return text;
}

Button& UiKit::LocalizedPill(Node& parent, std::string_view name, std::string_view id, bool primary, Vector2 position,
                             Vector2 size) {
    Button& button = PillButton(parent, name, primary ? "Sprites/UI/Button_Pill" : "Sprites/UI/Button_Pill_Cream",
                                position, size, primary ? Color::White() : SoftInk());
    button.node().Find("Text")->AddComponent<TextLocalizationController>()._localizationId = std::string(id);
    return button;
}

Text& UiKit::CountBadge(Node& parent, std::string_view name, Vector2 position, float size) {
    Image& disc = Picture(parent, name, "Sprites/UI/Badge", position, {size, size});
    // The text's box lies inside the disc (its corners within the circle), and a longer count
    // ("+3", "12") shrinks on one line rather than spilling over the rim.
    Text& text = Label(disc.node(), "Text", {0, 1}, {size * kBadgeTextWidth, size * kBadgeTextHeight},
                       static_cast<int>(size * 0.5f), Color::White());
    text.bold = true;
    text.wrap = false;
    text.bestFit = true;
    text.bestFitMin = 10;
    return text;
}

Node& UiKit::PanelRoot(Node& parent, std::string_view name, bool dim) {
    Node& root = Fill(parent, name);
    root.transform.SetLocalPosition(PanelController::ParkedPosition());
    if (dim) {
        Node& dimmer = Fill(root, "Dim");
        dimmer.GetComponent<RectTransform>()->sizeDelta = {900, 1600};
        dimmer.AddComponent<Image>().color = Dimmer();
    }
    return root;
}

Node& UiKit::InterfaceScene(std::string_view screen) {
    Node& camNode = Node::Create("Main Camera");
    camNode.tag = "MainCamera";
    camNode.AddComponent<Camera>().backgroundColor = Color::FromHex("#CFEAF2");

    Node& canvasNode = Node::Create("Canvas");
    canvasNode.AddComponent<Canvas>();
    canvasNode.AddComponent<RectTransform>().Stretch();
    return Fill(canvasNode, screen);
}
