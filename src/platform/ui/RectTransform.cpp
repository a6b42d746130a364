#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

namespace {

struct Placed {
    Rect rect;      // in canvas units
    Vector2 scale;  // canvas units per local unit inside this rectangle
};

RectTransform* ParentRect(const RectTransform& rt) {
    Node* p = rt.node().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Placed Place(const RectTransform& rt) {
    RectTransform* parent = ParentRect(rt);
    if (!parent || rt.node().GetComponent<Canvas>()) return {Canvas::FullRect(), {1, 1}};
    Placed p = Place(*parent);
    Vector2 parentSize = Vector2(p.rect.width, p.rect.height) / p.scale;
    Vector2 aMin = parentSize * rt.anchorMin, aMax = parentSize * rt.anchorMax;
    Vector2 size = (aMax - aMin) + rt.sizeDelta;
    Vector3 offset = rt.node().transform.localPosition();
    Vector2 pivotPos = aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition + Vector2(offset.x, offset.y);
    Vector3 s3 = rt.node().transform.localScale();
    Vector2 own(s3.x, s3.y);
    Vector2 min = pivotPos - size * rt.pivot * own;
    Vector2 scaledSize = size * own;
    Vector2 canvasMin = p.rect.min() + min * p.scale;
    Vector2 canvasSize = scaledSize * p.scale;
    // A negative scale mirrors; keep the rectangle's extent positive.
    Rect r{canvasMin.x, canvasMin.y, canvasSize.x, canvasSize.y};
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return {r, p.scale * own};
}

}  // namespace

Vector2 RectTransform::size() const {
    RectTransform* parent = ParentRect(*this);
    if (!parent || node().GetComponent<Canvas>()) {
        Rect full = Canvas::FullRect();
        return {full.width, full.height};
    }
    Vector2 parentSize = parent->size();
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::canvasRect() const { return Place(*this).rect; }

Rect RectTransform::screenRect() const {
    Rect r = canvasRect();
    float k = Canvas::ScaleFactor();
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

Canvas* RectTransform::canvas() const { return node().GetComponentInParent<Canvas>(); }
