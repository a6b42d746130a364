#pragma once
// A UTF-8 label on the canvas: font by the game's font name, size in canvas units, colour,
// alignment in its rectangle, wrapping. The renderer measures and draws it; the preferred size is
// what the text needs at its current width.

#include <functional>
#include <string>

#include "platform/ui/Graphic.h"

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string font = "Arial.ttf";
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    bool wrap = true;       // wrap at the rectangle's width; else one line per '\n'
    bool bestFit = false;   // shrink down to bestFitMin when the text does not fit
    int bestFitMin = 10;
    bool bold = false;

    void SetText(std::string_view value) { text = value; }
    // Height the text needs at the rectangle's current width, in canvas units.
    float preferredHeight() const;
    float preferredWidth() const;

    // Installed by the renderer: measures (width, height) of a text laid out at `maxWidth` (0 = no
    // wrapping). Without one, a rough estimate from the font size is used.
    using Measure = std::function<Vector2(const Text&, float maxWidth)>;
    static void SetMeasure(Measure measure);
};
