// The measure behind Text's preferred size: the labels' own line layout.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/FontLibrary.h"
#include "platform/TextLayout.h"
#include "platform/ui/Text.h"

void TextLayout::InstallMeasure() {
    Text::SetMeasure([](const Text& t, float maxWidth) -> Vector2 {
        if (t.text.empty()) return {0, 0};
        TTF_Font* font = FontLibrary::ForText(t.font, std::max(1, t.fontSize), t.text, t.bold);
        if (!font) return {0, 0};
        TextLayout l =
            Build(font, t.text, t.wrap ? static_cast<int>(std::floor(maxWidth)) : 0, t.lineSpacing);
        return {static_cast<float>(l.width), static_cast<float>(l.height)};
    });
}
