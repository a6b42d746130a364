#pragma once
// A component that hands the pointer's press, release and drag events to functions: the board's
// swipe area, the globe's drag, a sprite viewer.

#include <functional>

#include "platform/Node.h"
#include "platform/ui/PointerHandler.h"

class DragSurface : public Component, public IPointerHandler {
public:
    using Handler = std::function<void(const PointerEventData&)>;
    Handler onPointerDown, onPointerUp, onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(const PointerEventData& e) override { if (onPointerDown) onPointerDown(e); }
    void OnPointerUp(const PointerEventData& e) override { if (onPointerUp) onPointerUp(e); }
    void OnBeginDrag(const PointerEventData& e) override { if (onBeginDrag) onBeginDrag(e); }
    void OnDrag(const PointerEventData& e) override { if (onDrag) onDrag(e); }
    void OnEndDrag(const PointerEventData& e) override { if (onEndDrag) onEndDrag(e); }
};
