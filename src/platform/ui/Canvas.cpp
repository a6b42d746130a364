#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Screen.h"
#include "platform/World.h"

float Canvas::ScaleFactor() {
    float k = std::min(static_cast<float>(Screen::width()) / kReferenceWidth,
                       static_cast<float>(Screen::height()) / kReferenceHeight);
    return k > 0 ? k : 1.0f;
}

Rect Canvas::FullRect() {
    float k = ScaleFactor();
    return {0, 0, static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

namespace {
void CollectCanvases(Node& node, std::vector<Canvas*>& out) {
    if (!node.activeInHierarchy() || node.IsDestroyPending()) return;
    if (auto* c = node.GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;  // a canvas's subtree draws as part of it
    }
    for (size_t i = 0; i < node.childCount(); ++i) CollectCanvases(node.GetChild(i), out);
}
}  // namespace

std::vector<Canvas*> Canvas::AllInDrawOrder() {
    std::vector<Canvas*> out;
    for (const auto& root : World::Get().roots()) CollectCanvases(*root, out);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}
