#pragma once
// Helpers the in-game panels' prefabs share on top of the game's UiKit: labels bound to a
// localisation ID, round icon buttons and the panel window. Stateless; used only
// while a prefab builds its nodes.

#include <string_view>

#include "platform/Math.h"

class Button;
class Node;
class Text;

class PlayUiKit {
  public:
    // A label that shows the text of `id` in the current language once it starts.
    static Text& LocalizedLabel(Node& parent, std::string_view name, std::string_view id, Vector2 position,
                                Vector2 size, int fontSize, Color color);
    // A round cream button with an icon sprite on it.
    static Button& IconButton(Node& parent, std::string_view name, std::string_view icon, Vector2 position,
                              float size);
    // A pill button whose label shows the text of `id`.
    static Button& LocalizedPill(Node& parent, std::string_view name, std::string_view id, bool primary,
                                 Vector2 position, Vector2 size);
    // The panel's window (a rounded cream box) with a coral title of `titleId` at its top.
    static Node& Window(Node& root, Vector2 size, std::string_view titleId, float yOffset = 0);
};
