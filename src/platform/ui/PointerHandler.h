#pragma once
// The pointer's events as user-interface components receive them, positions in screen pixels
// (bottom-left origin). A component that implements IPointerHandler on the node the pointer hits
// (or on an ancestor of it) receives them.

#include "platform/Math.h"

struct PointerEventData {
    Vector2 position{0, 0};       // now
    Vector2 pressPosition{0, 0};  // where the press started
    Vector2 delta{0, 0};          // since the previous event
    int clickCount = 1;           // 2 for the second press of a double click, 3 for a triple
    bool shift = false;           // Shift was held as the press started
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // Handlers that do not take drags let a drag pass to an ancestor.
    virtual bool HandlesDrag() const { return true; }
};
