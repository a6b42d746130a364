#pragma once
// The two label helpers the treasure panels' prefabs build with, on top of the game's UiKit: a
// label bound to a localisation ID and a pill button whose label is. The same look as the play
// screen's panels. Stateless; used only while a prefab builds its nodes.

#include <algorithm>
#include <string>
#include <string_view>

#include "localization/TextLocalizationController.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace TreasureUiKit {

inline Text& LocalizedLabel(Node& parent, std::string_view name, std::string_view id, Vector2 position,
                            Vector2 size, int fontSize, Color color) {
    Text& text = UiKit::Label(parent, name, position, size, fontSize, color);
    text.bestFit = true;
    text.bestFitMin = std::max(12, fontSize / 2);
    text.node().AddComponent<TextLocalizationController>()._localizationId = std::string(id);
    return text;
}

inline Button& LocalizedPill(Node& parent, std::string_view name, std::string_view id, bool primary,
                             Vector2 position, Vector2 size) {
    Button& button =
        UiKit::PillButton(parent, name, primary ? "Sprites/UI/Button_Pill" : "Sprites/UI/Button_Pill_Cream",
                          position, size, primary ? Color::White() : UiKit::SoftInk());
    button.node().Find("Text")->AddComponent<TextLocalizationController>()._localizationId = std::string(id);
    return button;
}

}  // namespace TreasureUiKit
