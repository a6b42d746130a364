#include "app/LanguageSelectPrefab.h"

#include <array>

#include "app/LanguageSelectUIController.h"
#include "platform/Node.h"
#include "platform/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

struct LanguageFace {
    const char* name;  // as speakers of the language write it
    const char* font;  // a face that has the script
};

// Language-index order.
constexpr std::array<LanguageFace, 8> kFaces = {{
    {"한국어", "Fonts/BMDOHYEON_ttf"},
    {"English", "Fonts/Roboto-Medium"},
    {"日本語", "Fonts/NotoSansJP-Bold"},
    {"简体中文", "Arial.ttf"},
    {"繁體中文", "Arial.ttf"},
    {"Deutsch", "Fonts/Roboto-Medium"},
    {"Español", "Fonts/Roboto-Medium"},
    {"Français", "Fonts/Roboto-Medium"},
}};

constexpr float kTitleY = 330.0f;
constexpr float kFirstButtonY = 230.0f;
constexpr float kButtonStep = 84.0f;
constexpr Vector2 kButtonSize{400.0f, 72.0f};
constexpr float kButtonX = 0.0f;

const Color kTitleColor{0.27f, 0.22f, 0.2f, 1.0f};

RectTransform& AddRect(Node& node, Vector2 position, Vector2 size) {
    auto& rect = node.AddComponent<RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

}  // namespace

LanguageSelectUIController& LanguageSelectPrefab::Create(Node& parent) {
    Node& root = Node::Create("LanguageSelect", &parent);
    root.AddComponent<RectTransform>().Stretch();

    Node& title = Node::Create("Title", &root);
    AddRect(title, {0, kTitleY}, {600, 70});
    auto& titleText = title.AddComponent<Text>();
    titleText.fontSize = 40;
    titleText.color = kTitleColor;

    std::vector<Ref<Button>> buttons;
    for (size_t i = 0; i < kFaces.size(); ++i) {
        Node& buttonNode = Node::Create("Button_Language" + std::to_string(i), &root);
        AddRect(buttonNode, {kButtonX, kFirstButtonY - kButtonStep * static_cast<float>(i)}, kButtonSize);
        auto& button = buttonNode.AddComponent<Button>();

        Node& face = Node::Create("Image", &buttonNode);
        face.AddComponent<RectTransform>().Stretch();
        auto& faceImage = face.AddComponent<Image>();
        faceImage.sprite = LoadSprite("Sprites/UI/Button_Pill");
        faceImage.type = Image::Type::Sliced;

        Node& name = Node::Create("Text", &buttonNode);
        name.AddComponent<RectTransform>().Stretch();
        auto& nameText = name.AddComponent<Text>();
        nameText.text = kFaces[i].name;
        nameText.font = kFaces[i].font;
        nameText.fontSize = 34;
        nameText.color = Color(0, 0, 0, 1);
        nameText.raycastTarget = false;
        buttons.emplace_back(button);
    }

    Node& marker = Node::Create("Image_Selected", &root);
    auto& markerRect = AddRect(marker, {120, kFirstButtonY}, {44, 44});
    auto& markerImage = marker.AddComponent<Image>();
    markerImage.sprite = LoadSprite("Sprites/UI/Badge", 44, 44);
    markerImage.raycastTarget = false;

    auto& controller = root.AddComponent<LanguageSelectUIController>();
    controller._languageText = &titleText;
    controller._languageButton = std::move(buttons);
    controller._selectedImage = &markerRect;
    return controller;
}
