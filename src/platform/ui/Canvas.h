#pragma once
// The root of a user-interface tree. Its units are those of the 750 x 1334 reference canvas, scaled
// uniformly into the screen with the aspect kept: the shorter fit decides the scale, the other axis
// grows, so anchors to the screen edges land on the real edges.

#include "platform/Math.h"
#include "platform/ui/RectTransform.h"

#include <vector>

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 750.0f;
    static constexpr float kReferenceHeight = 1334.0f;

    // Canvases draw in ascending order; the highest receives the pointer first.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    static float ScaleFactor();
    // The canvas's full rectangle in its own units (x, y = 0).
    static Rect FullRect();
    static Vector2 ScreenToCanvas(Vector2 screen) { return screen / ScaleFactor(); }
    static Vector2 CanvasToScreen(Vector2 canvas) { return canvas * ScaleFactor(); }
    // Every active canvas, in the order they draw (sorting order, then tree order).
    static std::vector<Canvas*> AllInDrawOrder();
};
