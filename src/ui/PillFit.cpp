#include "ui/PillFit.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// A little air between the text and the pill's round ends.
constexpr float kAir = 12;
}  // namespace

void PillFit::Setup(Text& label, float maxWidth, float keepSide) {
    auto* rect = node().GetComponent<RectTransform>();
    auto* labelRect = label.node().GetComponent<RectTransform>();
    if (!rect || !labelRect) return;
    _label = &label;
    _minWidth = rect->sizeDelta.x;
    _homeX = rect->anchoredPosition.x;
    _padding = rect->sizeDelta.x - labelRect->sizeDelta.x;
    _maxWidth = std::max(maxWidth, _minWidth);
    _keepSide = std::clamp(keepSide, -1.0f, 1.0f);
    label.wrap = false;
    label.bestFit = true;
    _fittedText.clear();
    Fit();
}

void PillFit::Fit() {
    Text* label = _label.Get();
    if (!label || (label->text == _fittedText && label->font == _fittedFont)) return;
    auto* rect = node().GetComponent<RectTransform>();
    auto* labelRect = label->node().GetComponent<RectTransform>();
    if (!rect || !labelRect) return;
    _fittedText = label->text;
    _fittedFont = label->font;
    const float want = label->text.empty() ? 0 : label->preferredWidth() + _padding + kAir;
    const float width = std::clamp(want, _minWidth, _maxWidth);
    rect->sizeDelta.x = width;
    labelRect->sizeDelta.x = width - _padding;
    rect->anchoredPosition.x = _homeX + _keepSide * (_minWidth - width) * 0.5f;
}
