/*
 * Assembles two pieces of interface from UiKit pictures and labels, hanging everything under the
 * node it is given and returning a reference into that tree for further building.
 */
#include "board/PlayUiKit.h"

#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

Button& PlayUiKit::IconButton(Node& parent, std::string_view name, std::string_view icon, Vector2 position,
                              float size) {
    Image& face = UiKit::Picture(parent, name, "Sprites/InGame/Button_Cream", position, {size, size});
    // The face, not the icon, takes the touches for the button.
    face.raycastTarget = true;
    auto& button = face.node().AddComponent<Button>();
    // At size 104 the icon is about 64 across and sits about 4 above the centre.
    UiKit::Picture(face.node(), "Icon", icon, {0, size * 0.04f}, {size * 0.62f, size * 0.62f});
    return button;
}

Node& PlayUiKit::Window(Node& root, Vector2 size, std::string_view titleId, float yOffset) {
    Image& window = UiKit::Picture(root, "Window", "Sprites/UI/Popup", {0, yOffset}, size, true);
    // An empty id gives a window with no title node.
    if (!titleId.empty()) {
        Text& title = UiKit::LocalizedLabel(window.node(), "Title", titleId, {0, size.y * 0.5f - 64},
                                            {size.x - 120, 64}, 44, Color::FromHex("#D9705B"));
        title.bold = true;
    }
    return window.node();
}
