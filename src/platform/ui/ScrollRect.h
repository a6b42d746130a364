#pragma once
// A scrolling list: dragging moves its content inside the viewport, clamped to the content's
// extent, and a released drag coasts to a stop. The viewport clips what it shows (RectMask).

#include "platform/Behaviour.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

class ScrollRect : public Behaviour, public IPointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the node's own rectangle when unset
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second

    // As on the phone runtime: vertical 1 = top, 0 = bottom; horizontal 0 = left, 1 = right.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    Vector2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {0, 0}; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;

private:
    Rect ViewRect() const;
    // The range content.anchoredPosition may take on each axis.
    Vector2 MinOffset() const;
    Vector2 MaxOffset() const;
    void Clamp();

    Vector2 _velocity{0, 0};
    bool _dragging = false;
    Vector2 _lastDragPosition{0, 0};
};

// Clips the drawing of its subtree to its rectangle (a scroll view's viewport).
class RectMask : public Component {};
