#pragma once
// The board's moves as the player sees them. The rules have already put every block on its new
// tile; here each block the move sent elsewhere slides there over a tenth of a second, and 0.15 s
// after the move each shows its new building, a merged one with its pop. One per board, made by
// the board right after its sixteen blocks, on the node that holds them, and gone with them.
//
// A move costs one slide tween, however many blocks it moves; the reveals wait in one routine that
// lives as long as the view is active. The view is registered right after the blocks, so in a
// frame that routine runs where theirs would, and it reveals the blocks in the order they were
// made, as their own routines ran.

#include <array>
#include <cstdint>
#include <span>

#include "platform/Behaviour.h"
#include "platform/Math.h"

class BlockController;

class BoardMoveView : public Behaviour {
  public:
    static constexpr int kMaxBlocks = 16;
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr double kShowNewTierAfter = 0.15;

    // Told when a moved block's time has come (its new building shows, a merged one pops).
    using ArrivalFn = void (*)(void* owner, BlockController& block, bool merged);

    // The board's pool, in the order its blocks were made; each learns its place in it.
    void SetBlocks(ArrivalFn onArrival, void* owner, std::span<BlockController* const> blocks);

    // During a move: `block` slides to `worldTarget` and shows its tier when the move's time
    // comes. False when the board is inactive and nothing was started (as a routine is refused).
    bool Slide(BlockController& block, const Vector3& worldTarget, bool merged);
    // After the last Slide of a move: starts the wait for its reveal.
    void FinishMove();
    // Ends the slide and the pending reveal of `block` (it goes back to the pool or is placed anew).
    void Stop(const BlockController& block);
    // Whether `block` slides or waits for its reveal.
    bool IsMoving(const BlockController& block) const;
    // Whether a move waits for its reveal.
    bool IsRevealPending() const { return _pendingCount > 0 || IsRoutineRunning(kRevealOne); }

    ~BoardMoveView() override { StopAllRoutines(); }

  private:
    // The blocks one move slides, by their place in the pool, with where they start and end.
    struct SlideGroup {
        std::array<Vector3, kMaxBlocks> from{};
        std::array<Vector3, kMaxBlocks> to{};
        uint32_t blocks = 0;      // one bit per block
        uint32_t generation = 0;  // a tween of an older generation no longer drives this group
        bool begun = false;
        bool live = false;
    };
    // Moves overlap only when a swipe comes within a slide of the last one; a few groups do.
    static constexpr int kGroups = 4;
    // A move waiting for its reveal: when and from which frame on, as a routine's wait would.
    struct PendingReveal {
        uint32_t move = 0;
        double at = 0;
        int frame = 0;
    };
    static constexpr int kPendingMoves = 8;
    static constexpr const char* kRevealLoop = "RevealLoop";
    static constexpr const char* kRevealOne = "Reveal";

    int IndexOf(const BlockController& block) const;
    // Once per move: kept out of Slide, so the call for each block stays short.
    [[gnu::noinline]] int OpenGroup();
    void StepSlides(int slot, uint32_t generation, float k);
    bool IsRevealDue() const;
    void Reveal(uint32_t move);
    Routine RevealLoop();
    // A move's own reveal, for the rare move that finds every waiting place taken.
    Routine RevealRoutine(uint32_t move);

    ArrivalFn _onArrival = nullptr;
    void* _owner = nullptr;
    std::array<BlockController*, kMaxBlocks> _blocks{};
    int _count = 0;
    std::array<SlideGroup, kGroups> _groups{};
    int _openGroup = -1;  // the group of the move being made; -1 between moves
    int _nextGroup = 0;   // where the search for a free group starts
    // The move each block waits to be revealed by (0: none), and which of them merged.
    std::array<uint32_t, kMaxBlocks> _revealMove{};
    uint32_t _merged = 0;
    uint32_t _move = 0;                                   // the move being made, or the last one
    std::array<PendingReveal, kPendingMoves> _pending{};  // oldest first
    int _pendingCount = 0;
};
