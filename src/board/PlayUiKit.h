#pragma once
// Helpers the in-game panels' prefabs share on top of the game's UiKit: round icon buttons and
// the panel window. Stateless; used only while a prefab builds its nodes.

#include <string_view>

#include "platform/Math.h"

class Button;
class Node;

class PlayUiKit {
  public:
    // A round cream button with an icon sprite on it.
    static Button& IconButton(Node& parent, std::string_view name, std::string_view icon, Vector2 position,
                              float size);
    // The panel's window (a rounded cream box) with a coral title of `titleId` at its top.
    static Node& Window(Node& root, Vector2 size, std::string_view titleId, float yOffset = 0);
};
