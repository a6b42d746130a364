#pragma once
// A component that places its node on the user interface's canvas (the ui's RectTransform). The
// core's parts that treat canvas nodes apart (particles, scripted taps) ask this, knowing nothing
// of the ui.

#include "platform/Math.h"
#include "platform/Node.h"

class CanvasPlacement : public Component {
public:
    // The rectangle in the canvas's units, with the scale of the node and its ancestors applied.
    virtual Rect canvasRect() const = 0;
    // The rectangle in screen pixels (bottom-left origin).
    virtual Rect screenRect() const = 0;
};
