#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/ui/Canvas.h"

Rect ScrollRect::ViewRect() const {
    if (viewport) return viewport->canvasRect();
    auto* rt = node().GetComponent<RectTransform>();
    return rt ? rt->canvasRect() : Rect{};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    _dragging = true;
    _velocity = {0, 0};
    _lastDragPosition = e.position;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!content || !_dragging) return;
    Vector2 delta = (e.position - _lastDragPosition) / Canvas::ScaleFactor();
    _lastDragPosition = e.position;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    content->anchoredPosition += delta;
    Clamp();
    float dt = std::max(Time::deltaTime(), 1e-3f);
    _velocity = glm::mix(_velocity, delta / dt, 0.8f);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    _dragging = false;
    if (!inertia) _velocity = {0, 0};
}

void ScrollRect::LateUpdate() {
    if (_dragging || !content) return;
    float dt = Time::deltaTime();
    if (glm::length(_velocity) < 1.0f) {
        _velocity = {0, 0};
        return;
    }
    _velocity *= std::pow(decelerationRate, dt);
    content->anchoredPosition += _velocity * dt;
    Vector2 before = content->anchoredPosition;
    Clamp();
    Vector2 after = content->anchoredPosition;
    if (before.x != after.x) _velocity.x = 0;
    if (before.y != after.y) _velocity.y = 0;
}

void ScrollRect::Clamp() {
    if (!content) return;
    Rect view = ViewRect();
    Rect c = content->canvasRect();
    Vector2 fix{0, 0};
    if (vertical) {
        if (c.height <= view.height) fix.y = view.max().y - c.max().y;  // short content sits at the top
        else if (c.max().y < view.max().y) fix.y = view.max().y - c.max().y;
        else if (c.min().y > view.min().y) fix.y = view.min().y - c.min().y;
    }
    if (horizontal) {
        if (c.width <= view.width) fix.x = view.min().x - c.min().x;
        else if (c.min().x > view.min().x) fix.x = view.min().x - c.min().x;
        else if (c.max().x < view.max().x) fix.x = view.max().x - c.max().x;
    }
    content->anchoredPosition += fix;
}

float ScrollRect::verticalNormalizedPosition() const {
    if (!content) return 1;
    Rect view = ViewRect(), c = content->canvasRect();
    float range = c.height - view.height;
    if (range <= 0) return 1;
    return std::clamp((view.min().y - c.min().y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!content) return;
    Rect view = ViewRect(), c = content->canvasRect();
    float range = c.height - view.height;
    if (range <= 0) return;
    float wantedMin = view.min().y - std::clamp(value, 0.0f, 1.0f) * range;
    content->anchoredPosition.y += wantedMin - c.min().y;
}

float ScrollRect::horizontalNormalizedPosition() const {
    if (!content) return 0;
    Rect view = ViewRect(), c = content->canvasRect();
    float range = c.width - view.width;
    if (range <= 0) return 0;
    return std::clamp((view.min().x - c.min().x) / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    if (!content) return;
    Rect view = ViewRect(), c = content->canvasRect();
    float range = c.width - view.width;
    if (range <= 0) return;
    float wantedMin = view.min().x - std::clamp(value, 0.0f, 1.0f) * range;
    content->anchoredPosition.x += wantedMin - c.min().x;
}
