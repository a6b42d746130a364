#include "board/BoardMoveView.h"

#include <algorithm>
#include <bit>

#include "board/BlockController.h"
#include "platform/Debug.h"
#include "platform/Time.h"
#include "platform/Tween.h"

void BoardMoveView::SetBlocks(ArrivalFn onArrival, void* owner, std::span<BlockController* const> blocks) {
    _onArrival = onArrival;
    _owner = owner;
    if (blocks.size() > static_cast<size_t>(kMaxBlocks)) {
        Debug::LogError("BoardMoveView: " + std::to_string(blocks.size()) + " blocks, only " +
                        std::to_string(kMaxBlocks) + " slide");
        blocks = blocks.first(static_cast<size_t>(kMaxBlocks));
    }
    _count = static_cast<int>(blocks.size());
    for (int i = 0; i < _count; ++i) {
        _blocks[static_cast<size_t>(i)] = blocks[static_cast<size_t>(i)];
        blocks[static_cast<size_t>(i)]->SetPoolIndex(i);
    }
}

int BoardMoveView::IndexOf(const BlockController& block) const {
    const int i = block.GetPoolIndex();
    return i >= 0 && i < _count && _blocks[static_cast<size_t>(i)] == &block ? i : -1;
}

int BoardMoveView::OpenGroup() {
    int slot = _nextGroup;
    for (int n = 0; n < kGroups; ++n) {
        const int s = (_nextGroup + n) % kGroups;
        if (!_groups[static_cast<size_t>(s)].live) {
            slot = s;
            break;
        }
    }
    // With every group still sliding (four swipes inside a tenth of a second) the next in turn gives
    // way: its tween sees the new generation and leaves it alone.
    _nextGroup = (slot + 1) % kGroups;
    SlideGroup& g = _groups[static_cast<size_t>(slot)];
    g.blocks = 0;
    g.begun = false;
    g.live = true;
    ++g.generation;
    const uint32_t generation = g.generation;
    // As a slide of its own would, the group's tween takes its start where the move's first block
    // would have started its own, and begins on the same frame. It belongs to this view's node, so
    // it never outlives the view it calls.
    const std::uint64_t data = static_cast<std::uint64_t>(generation) << 32 | static_cast<std::uint32_t>(slot);
    Tween::Value(
        node(), 0.0f, 1.0f, kSlideSeconds,
        [](void* view, std::uint64_t d, float k) {
            static_cast<BoardMoveView*>(view)->StepSlides(static_cast<int>(d & 0xffffffffu),
                                                          static_cast<std::uint32_t>(d >> 32), k);
        },
        this, data, Ease::Linear);
    return slot;
}

bool BoardMoveView::Slide(BlockController& block, const Vector3& worldTarget, bool merged) {
    const int i = IndexOf(block);
    if (i < 0 || !node().activeInHierarchy()) return false;
    if (_openGroup < 0) [[unlikely]] {
        if (++_move == 0) _move = 1;
        _openGroup = OpenGroup();
    }
    SlideGroup& g = _groups[static_cast<size_t>(_openGroup)];
    const uint32_t bit = 1u << i;
    g.to[static_cast<size_t>(i)] = worldTarget;
    g.blocks |= bit;
    // A block moved again before its reveal is revealed by the later move alone.
    _revealMove[static_cast<size_t>(i)] = _move;
    if (merged) {
        _merged |= bit;
    } else {
        _merged &= ~bit;
    }
    return true;
}

void BoardMoveView::FinishMove() {
    if (_openGroup < 0) return;
    _openGroup = -1;
    // The loop ends when the node goes inactive, and what waited then is dropped with it.
    if (!IsRoutineRunning(kRevealLoop)) {
        _pendingCount = 0;
        StartRoutine(RevealLoop(), kRevealLoop);
    }
    if (_pendingCount < kPendingMoves) {
        _pending[static_cast<size_t>(_pendingCount++)] = {_move, Time::time() + kShowNewTierAfter,
                                                          Time::frameCount()};
    } else {
        StartRoutine(RevealRoutine(_move), kRevealOne);
    }
}

void BoardMoveView::StepSlides(int slot, uint32_t generation, float k) {
    SlideGroup& g = _groups[static_cast<size_t>(slot)];
    if (g.generation != generation || !g.live) return;
    // Each block starts from where it stands when the slide begins, and moves in world space.
    if (!g.begun) {
        g.begun = true;
        for (uint32_t bits = g.blocks; bits; bits &= bits - 1) {
            const auto i = static_cast<size_t>(std::countr_zero(bits));
            g.from[i] = _blocks[i]->transform().position();
        }
    }
    for (uint32_t bits = g.blocks; bits; bits &= bits - 1) {
        const auto i = static_cast<size_t>(std::countr_zero(bits));
        _blocks[i]->transform().SetPosition(g.from[i] * (1.0f - k) + g.to[i] * k);
    }
    if (k >= 1.0f) g.live = false;
}

// The test a routine's Wait(kShowNewTierAfter) makes: a later frame, and the time come.
bool BoardMoveView::IsRevealDue() const {
    return _pendingCount > 0 && Time::frameCount() > _pending[0].frame &&
           Time::time() + 1e-9 >= _pending[0].at;
}

Routine BoardMoveView::RevealLoop() {
    for (;;) {
        co_await Until([this] { return IsRevealDue(); });
        // Moves due on the same frame are revealed in the order they were made.
        while (IsRevealDue()) {
            const uint32_t move = _pending[0].move;
            std::copy(_pending.begin() + 1, _pending.begin() + _pendingCount, _pending.begin());
            --_pendingCount;
            Reveal(move);
        }
    }
}

Routine BoardMoveView::RevealRoutine(uint32_t move) {
    co_await Wait(kShowNewTierAfter);
    Reveal(move);
}

void BoardMoveView::Reveal(uint32_t move) {
    for (int i = 0; i < _count; ++i) {
        const auto slot = static_cast<size_t>(i);
        if (_revealMove[slot] != move) continue;
        _revealMove[slot] = 0;
        const uint32_t bit = 1u << i;
        const bool merged = (_merged & bit) != 0;
        _merged &= ~bit;
        if (_onArrival) _onArrival(_owner, *_blocks[slot], merged);
    }
}

void BoardMoveView::Stop(const BlockController& block) {
    const int i = IndexOf(block);
    if (i < 0) return;
    const uint32_t bit = 1u << i;
    for (SlideGroup& g : _groups) g.blocks &= ~bit;
    _revealMove[static_cast<size_t>(i)] = 0;
    _merged &= ~bit;
}

bool BoardMoveView::IsMoving(const BlockController& block) const {
    const int i = IndexOf(block);
    if (i < 0) return false;
    if (_revealMove[static_cast<size_t>(i)] != 0) return true;
    const uint32_t bit = 1u << i;
    for (const SlideGroup& g : _groups) {
        if (g.live && (g.blocks & bit)) return true;
    }
    return false;
}
