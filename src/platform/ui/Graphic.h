#pragma once
// Something drawn on the canvas with a colour: the base of Image, RawImage and Text. A graphic
// with raycastTarget catches the pointer and hides what lies below it from clicks.

#include <string>

#include "platform/Math.h"
#include "platform/Node.h"

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // "" for the default material; "Material/Grayscale" draws the picture in grey.
    std::string material;

    void SetColor(const Color& c) { color = c; }
    void SetAlpha(float a) { color.a = a; }
};
