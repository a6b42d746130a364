// Behaviour of the small widgets that need no file of their own: Image, Text, Button, CanvasGroup
// and Animation.
#include <algorithm>
#include <cmath>

#include "platform/Debug.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void Image::SetNativeSize() {
    auto* rt = node().GetComponent<RectTransform>();
    if (!rt || !sprite || sprite->width <= 0) return;
    rt->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

namespace {
Text::Measure& MeasureFn() {
    static Text::Measure measure;
    return measure;
}

Vector2 RoughMeasure(const Text& t, float maxWidth) {
    // About half an em per character; only for runs without a renderer.
    float charWidth = static_cast<float>(t.fontSize) * 0.55f;
    float lineHeight = static_cast<float>(t.fontSize) * 1.2f * t.lineSpacing;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (start <= t.text.size()) {
        size_t end = t.text.find('\n', start);
        if (end == std::string::npos) end = t.text.size();
        float w = static_cast<float>(end - start) * charWidth;
        int wrapped = (t.wrap && maxWidth > 0 && w > maxWidth) ? static_cast<int>(std::ceil(w / maxWidth)) : 1;
        widest = std::max(widest, wrapped > 1 ? maxWidth : w);
        lines += wrapped;
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * lineHeight};
}

Vector2 MeasureText(const Text& t, float maxWidth) {
    return MeasureFn() ? MeasureFn()(t, maxWidth) : RoughMeasure(t, maxWidth);
}
}  // namespace

void Text::SetMeasure(Measure measure) { MeasureFn() = std::move(measure); }

float Text::preferredHeight() const {
    auto* rt = node().GetComponent<RectTransform>();
    float width = (rt && wrap) ? rt->size().x : 0.0f;
    return MeasureText(*this, width).y;
}

float Text::preferredWidth() const { return MeasureText(*this, 0.0f).x; }

void Button::Invoke() {
    auto listeners = _listeners;  // a listener may change the list
    for (auto& listener : listeners) {
        if (listener) listener();
    }
}

bool Button::IsInteractable() const {
    return interactable && enabled() && node().activeInHierarchy() && CanvasGroup::InteractableAt(node()) &&
           CanvasGroup::AlphaAt(node()) > 0.0f;
}

Color Button::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    return _pressed ? pressedColor : normalColor;
}

float CanvasGroup::AlphaAt(const Node& node) {
    float alpha = 1.0f;
    for (const Node* n = &node; n; n = n->parent()) {
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled()) {
            alpha *= g->alpha;
            if (g->ignoreParentGroups) break;
        }
    }
    return alpha;
}

bool CanvasGroup::InteractableAt(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

bool Animation::Play(const std::string& name) {
    auto it = _clips.find(name);
    if (it == _clips.end()) {
        Debug::LogWarning("animation clip missing: " + node().name() + "/" + name);
        return false;
    }
    Tween::Kill(node());
    _current = name;
    _endsAt = Time::time() + it->second.length;
    if (it->second.play) it->second.play(node());
    return true;
}

bool Animation::IsPlaying(const std::string& name) const { return _current == name && isPlaying(); }
bool Animation::isPlaying() const { return !_current.empty() && Time::time() < _endsAt; }

float Animation::ClipLength(const std::string& name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? 0.0f : it->second.length;
}
