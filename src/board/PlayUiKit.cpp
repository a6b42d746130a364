#include "board/PlayUiKit.h"

#include "localization/TextLocalizationController.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

Text& PlayUiKit::LocalizedLabel(Node& parent, std::string_view name, std::string_view id, Vector2 position,
                                Vector2 size, int fontSize, Color color) {
    Text& text = UiKit::Label(parent, name, position, size, fontSize, color);
    text.bestFit = true;
    text.bestFitMin = std::max(12, fontSize / 2);
    auto& localized = text.node().AddComponent<TextLocalizationController>();
    localized._localizationId = std::string(id);
    return text;
}

Button& PlayUiKit::IconButton(Node& parent, std::string_view name, std::string_view icon, Vector2 position,
                              float size) {
    Image& face = UiKit::Picture(parent, name, "Sprites/InGame/Button_Cream", position, {size, size});
    face.raycastTarget = true;
    auto& button = face.node().AddComponent<Button>();
    UiKit::Picture(face.node(), "Icon", icon, {0, size * 0.04f}, {size * 0.62f, size * 0.62f});
    return button;
}

Button& PlayUiKit::LocalizedPill(Node& parent, std::string_view name, std::string_view id, bool primary,
                                 Vector2 position, Vector2 size) {
    Button& button =
        UiKit::PillButton(parent, name, primary ? "Sprites/UI/Button_Pill" : "Sprites/UI/Button_Pill_Cream",
                          position, size, primary ? Color::White() : UiKit::SoftInk());
    auto& localized = button.node().Find("Text")->AddComponent<TextLocalizationController>();
    localized._localizationId = std::string(id);
    return button;
}

Node& PlayUiKit::Window(Node& root, Vector2 size, std::string_view titleId, float yOffset) {
    Image& window = UiKit::Picture(root, "Window", "Sprites/UI/Popup", {0, yOffset}, size, true);
    if (!titleId.empty()) {
        Text& title = LocalizedLabel(window.node(), "Title", titleId, {0, size.y * 0.5f - 64},
                                     {size.x - 120, 64}, 44, Color::FromHex("#D9705B"));
        title.bold = true;
    }
    return window.node();
}
