// Tween's shortcuts for the user interface's widgets.
#include "platform/Tween.h"
#include "platform/TweenProperty.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

Tween& Tween::AnchorPos(RectTransform& rect, Vector2 target, float duration, Ease ease) {
    return Property(rect.node(), rect, target, duration, ease, [](RectTransform& r, int) { return r.anchoredPosition; },
                    [](RectTransform& r, Vector2 v, int) { r.anchoredPosition = v; });
}

Tween& Tween::Fade(Graphic& graphic, float targetAlpha, float duration, Ease ease) {
    return Property(graphic.node(), graphic, targetAlpha, duration, ease, [](Graphic& g, int) { return g.color.a; },
                    [](Graphic& g, float a, int) { g.color.a = a; });
}

Tween& Tween::Fade(CanvasGroup& group, float targetAlpha, float duration, Ease ease) {
    return Property(group.node(), group, targetAlpha, duration, ease, [](CanvasGroup& g, int) { return g.alpha; },
                    [](CanvasGroup& g, float a, int) { g.alpha = a; });
}

Tween& Tween::Color(Graphic& graphic, ::Color target, float duration, Ease ease) {
    return Property(graphic.node(), graphic, target, duration, ease, [](Graphic& g, int) { return g.color; },
                    [](Graphic& g, ::Color c, int) { g.color = c; });
}
