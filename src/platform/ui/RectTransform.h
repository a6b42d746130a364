#pragma once
// Layout of a user-interface node on the canvas: anchors in the parent's rectangle, pivot,
// anchored position and size delta, all in canvas units (750 x 1334 reference, y up). A node with
// a RectTransform takes its place from these; its transform's local position is an extra offset
// on top (0 unless code moves it, e.g. a panel parked off screen) and its scale applies around the
// pivot (popups grow with it).

#include "platform/CanvasPlacement.h"
#include "platform/Math.h"
#include "platform/Node.h"

class Canvas;

class RectTransform final : public CanvasPlacement {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Fills the parent (anchors 0..1, no offsets).
    void Stretch();
    void SetSize(Vector2 size) { sizeDelta = size; }
    // Size of this rectangle in its own units, before scale.
    Vector2 size() const;
    // The rectangle in the canvas's units, with the scale of this node and its ancestors applied.
    Rect canvasRect() const override;
    // The rectangle in screen pixels (bottom-left origin).
    Rect screenRect() const override;
    // The canvas above this node, or null.
    Canvas* canvas() const;

private:
    Rect RectIn(const Rect& parentRect, Vector2 parentScale) const;
};
