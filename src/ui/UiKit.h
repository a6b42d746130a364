#pragma once
// The shared look of the game's panels and the helpers their prefabs build them with: the warm
// palette, rounded windows from the UI sprites, pill buttons with a "Text" label, labels and the
// screen dimmer. Stateless; used only while a prefab builds its nodes.

#include <string_view>

#include "platform/Math.h"

class Node;
class Button;
class Image;
class RectTransform;
class Text;

class UiKit {
public:
    static Color Ink() { return Color::FromHex("#6B4A3A"); }
    static Color SoftInk() { return Color::FromHex("#8C6A58"); }
    static Color Cream() { return Color::FromHex("#FFF7EC"); }
    static Color Coral() { return Color::FromHex("#F28E7A"); }
    static Color Dimmer() { return {0.23f, 0.15f, 0.12f, 0.55f}; }

    // A child with a layout rectangle centred on `anchor` of its parent.
    static Node& Child(Node& parent, std::string_view name, Vector2 position, Vector2 size,
                       Vector2 anchor = {0.5f, 0.5f});
    // A child filling its parent.
    static Node& Fill(Node& parent, std::string_view name);
    static Text& Label(Node& parent, std::string_view name, Vector2 position, Vector2 size, int fontSize,
                       Color color = Ink());
    // An image from a sprite resource; sliced when the sprite declares a nine-slice border.
    static Image& Picture(Node& parent, std::string_view name, std::string_view sprite, Vector2 position,
                          Vector2 size, bool sliced = false);
    // A button on a pill sprite with a child "Text".
    static Button& PillButton(Node& parent, std::string_view name, std::string_view sprite, Vector2 position,
                              Vector2 size, Color labelColor);
    // A label that shows the text of `id` in the current language once it starts, shrunk to fit
    // down to half its size.
    static Text& LocalizedLabel(Node& parent, std::string_view name, std::string_view id, Vector2 position,
                                Vector2 size, int fontSize, Color color = Ink());
    // A pill button whose label shows the text of `id`: white on coral, or soft ink on cream.
    static Button& LocalizedPill(Node& parent, std::string_view name, std::string_view id, bool primary,
                                 Vector2 position, Vector2 size);
    // A small coral disc with a white number "Text" child, at `position` of `parent`. The text's
    // box, as shares of the disc's size.
    static constexpr float kBadgeTextWidth = 0.62f, kBadgeTextHeight = 0.56f;
    static Text& CountBadge(Node& parent, std::string_view name, Vector2 position, float size);
    // A full-screen panel root, parked out of sight until its controller shows it, with a dimmer
    // that catches every tap meant for the scene behind (oversized so the panel's pop scale never
    // uncovers the screen's edges).
    static Node& PanelRoot(Node& parent, std::string_view name, bool dim = true);
    // A scene of interface alone: the main camera over the pale sky, a stretched "Canvas" and on it
    // a full-screen child `screen`, which is returned.
    static Node& InterfaceScene(std::string_view screen);
};
