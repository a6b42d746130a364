#pragma once
// A sprite on the canvas, tinted by its colour. Filled images show a part of the picture
// (horizontal or radial fill), as timers and gauges need.

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/Sprite.h"

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    // Border in sprite pixels for the sliced type (left, bottom, right, top).
    Vector4 border{0, 0, 0, 0};

    void SetSprite(SpritePtr s) { sprite = std::move(s); }
    // Sizes the node's RectTransform to the sprite's pixel size.
    void SetNativeSize();
};

// A texture shown as it is (a captured photo), with a sub-rectangle in 0..1 texture units.
class RawImage : public Graphic {
public:
    SpritePtr texture;
    Rect uvRect{0, 0, 1, 1};
};
