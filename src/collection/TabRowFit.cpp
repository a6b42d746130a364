#include "collection/TabRowFit.h"

#include <algorithm>
#include <numeric>

#include "platform/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// A little air between a label and its tab's rounded corners.
constexpr float kAir = 10;
}  // namespace

void TabRowFit::Add(RectTransform& tab, Text& label) {
    _tabs.push_back({&tab, &label});
    label.wrap = false;
    _fitted.clear();
}

void TabRowFit::Fit() {
    std::vector<std::string> texts;
    for (const Tab& t : _tabs) {
        if (!t.rect || !t.label) return;
        texts.push_back(t.label->font + "\n" + t.label->text + (t.rect->node().activeSelf() ? "" : "\n-"));
    }
    if (texts == _fitted) return;
    _fitted = texts;

    const size_t n = _tabs.size();
    std::vector<float> need(n), width(n);
    for (size_t i = 0; i < n; ++i) {
        const Text& label = *_tabs[i].label;
        // A hidden tab keeps its place as built.
        const bool shown = _tabs[i].rect->node().activeSelf() && !label.text.empty();
        need[i] = shown ? label.preferredWidth() + _inset + kAir : 0;
        width[i] = std::max(_builtWidth, need[i]);
    }
    const float gaps = _gap * static_cast<float>(n > 0 ? n - 1 : 0);
    float excess = std::accumulate(width.begin(), width.end(), 0.0f) + gaps - _rowWidth;
    if (excess > 0) {
        // The room comes first from the tabs wider than their labels need, in proportion to their slack.
        float slack = 0;
        for (size_t i = 0; i < n; ++i) slack += std::max(0.0f, width[i] - need[i]);
        const float take = std::min(excess, slack);
        for (size_t i = 0; i < n && slack > 0; ++i) width[i] -= std::max(0.0f, width[i] - need[i]) * take / slack;
        excess -= take;
    }
    if (excess > 0) {
        // Still too full: every tab gives in proportion, and the widest labels shrink.
        const float total = std::accumulate(width.begin(), width.end(), 0.0f);
        for (float& w : width) w -= w * excess / total;
    }
    float x = -(std::accumulate(width.begin(), width.end(), 0.0f) + gaps) / 2;
    for (size_t i = 0; i < n; ++i) {
        RectTransform& rect = *_tabs[i].rect;
        rect.sizeDelta.x = width[i];
        rect.anchoredPosition.x = x + width[i] / 2;
        x += width[i] + _gap;
        if (auto* labelRect = _tabs[i].label->node().GetComponent<RectTransform>())
            labelRect->sizeDelta.x = width[i] - _inset;
        // The tab's faces (idle, selected) follow its width.
        for (const auto& child : rect.node().children())
            if (child->name() == "Selected")
                if (auto* face = child->GetComponent<RectTransform>()) face->sizeDelta.x = width[i];
    }
}
