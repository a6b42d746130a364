#include "board/BlockController.h"

#include "platform/Debug.h"
#include "platform/MeshRenderer.h"

void BlockController::SetTierAnchors(std::vector<Node*> anchors) {
    _tierAnchor = std::move(anchors);
    _shownAnchor = kAnchorsUnknown;
    _originColor = GetBlockColor();
}

void BlockController::InitTierAnchor() {
    for (Node* anchor : _tierAnchor) {
        anchor->transform.SetLocalPosition({0, 0, 0});
        anchor->transform.SetLocalRotation(Quaternion(1, 0, 0, 0));
        anchor->SetActive(false);
    }
    _shownAnchor = kNoAnchor;
}

void BlockController::InitTierAnchorForUI() {
    InitTierAnchor();
    for (Node* anchor : _tierAnchor) {
        for (const auto& child : anchor->children()) child->SetActive(false);
    }
}

namespace {
// Out of line: the message is built only for a tier a template lacks, and every change of tier
// (each spawn, merge and return to the pool) keeps a short call.
[[gnu::noinline]] void LogNoAnchor(int tier, int anchorCount) {
    Debug::LogError("BlockController has no anchor for tier " + std::to_string(tier) + " (anchors 0 to " +
                    std::to_string(anchorCount - 1) + ")");
}
}  // namespace

void BlockController::SetTierImmediate(int tier) {
    _tier = tier;
    const bool hasAnchor = tier >= 0 && tier < GetTierAnchorCount();
    if (!hasAnchor) [[unlikely]] LogNoAnchor(tier, GetTierAnchorCount());
    const int shown = hasAnchor ? tier : kNoAnchor;
    if (_shownAnchor == kAnchorsUnknown) {
        for (size_t i = 0; i < _tierAnchor.size(); ++i) {
            Node* anchor = _tierAnchor[i];
            const bool on = static_cast<int>(i) == shown;
            if (anchor->activeSelf() != on) anchor->SetActive(on);
        }
    } else if (_shownAnchor != shown) {
        // Only the anchor shown now and the one to show change: every other one is hidden already.
        if (_shownAnchor != kNoAnchor) _tierAnchor[static_cast<size_t>(_shownAnchor)]->SetActive(false);
        if (shown != kNoAnchor) _tierAnchor[static_cast<size_t>(shown)]->SetActive(true);
    }
    _shownAnchor = shown;
}

Node* BlockController::GetTierAnchor(int tier) const {
    if (tier < 0 || tier >= GetTierAnchorCount()) return nullptr;
    return _tierAnchor[static_cast<size_t>(tier)];
}

int BlockController::GetShownTier() const {
    for (size_t i = 0; i < _tierAnchor.size(); ++i) {
        if (_tierAnchor[i]->activeSelf()) return static_cast<int>(i);
    }
    return -1;
}

void BlockController::SetBlockColor(const Color& color) {
    for (size_t i = 1; i < _tierAnchor.size(); ++i) {
        if (auto* renderer = _tierAnchor[i]->GetComponent<MeshRenderer>())
            renderer->material().SetColor("_Color", color);
    }
}

Color BlockController::GetBlockColor() const {
    if (_tierAnchor.size() < 2) return Color::White();
    auto* renderer = _tierAnchor[1]->GetComponent<MeshRenderer>();
    return renderer ? renderer->material().GetColor("_Color") : Color::White();
}
