#include "ui/PillFit.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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

void PillFit::GiveWay(RectTransform& neighbour, float air) {
    _neighbour = &neighbour;
    _neighbourAir = air;
    _neighbourWidth = neighbour.sizeDelta.x;
    _neighbourX = neighbour.anchoredPosition.x;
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
    const float want = label->text.empty() ? 0 : label->preferredWidth() + _padding + _air;
    const float width = std::clamp(want, _minWidth, _maxWidth);
    rect->sizeDelta.x = width;
    labelRect->sizeDelta.x = width - _padding;
    rect->anchoredPosition.x = _homeX + _keepSide * (_minWidth - width) * 0.5f;
    if (RectTransform* neighbour = _neighbour.Get()) {
        // The growth on the neighbour's side: all of it when the far side stays, half about the centre.
        const bool onLeft = _neighbourX < _homeX;
        float taken = (width - _minWidth) * (1.0f + (onLeft ? _keepSide : -_keepSide)) * 0.5f;
        if (taken > 0) taken += _neighbourAir;
        neighbour->sizeDelta.x = _neighbourWidth - taken;
        neighbour->anchoredPosition.x = _neighbourX + (onLeft ? -taken : taken) * 0.5f;
    }
}
