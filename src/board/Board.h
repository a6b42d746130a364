#pragma once
// The rules of the 4 x 4 board as a plain value: sixteen tiers (0 = empty), the move with its
// slides and merges, the stuck test and spawns. No nodes, sounds or stored progress: the board's
// controller keeps one Board as the game's state, changes it first and plays what it reports on
// the tiles and blocks. Tile (x, y) is entry x * 4 + y, as in the stored snapshots; y grows
// upwards, x to the right.

#include <array>
#include <cstdint>
#include <vector>

#include "board/Direction.h"

class Board {
  public:
    static constexpr int kSize = 4;
    static constexpr int kTiles = kSize * kSize;

    // One block that changed tiles in a move, in the order the move settles them.
    struct Step {
        std::int8_t from = 0;
        std::int8_t to = 0;
        bool merged = false;
        // The block's tier after the move (one up when it merged).
        std::int8_t tier = 0;
    };

    // What a move did. Each block moves at most once, so sixteen steps are always enough.
    struct MoveResult {
        std::array<Step, kTiles> steps{};
        int stepCount = 0;
        // Tiles travelled, a merge counting as the last step onto its partner: 0 when nothing moved.
        int moveCount = 0;
        int mergeCount = 0;
        // The highest tier a merge made (0 without merges), for the record of the found tier.
        int topTier = 0;

        const Step* begin() const { return steps.data(); }
        const Step* end() const { return steps.data() + stepCount; }
        bool Moved() const { return moveCount > 0; }
    };

    Board() = default;
    explicit Board(const std::array<int, kTiles>& tiers) : _tiers(tiers) {}
    // From a snapshot of kTiles entries; anything else gives an empty board.
    static Board FromSnapshot(const std::vector<int>& snapshot);
    std::vector<int> Snapshot() const;
    // The same into a list the caller keeps, so a snapshot per turn reuses its storage.
    void SnapshotInto(std::vector<int>& out) const { out.assign(_tiers.begin(), _tiers.end()); }

    static constexpr int Index(int x, int y) { return x * kSize + y; }
    int At(int x, int y) const { return _tiers[static_cast<std::size_t>(Index(x, y))]; }
    int At(int index) const { return _tiers[static_cast<std::size_t>(index)]; }
    const std::array<int, kTiles>& Tiers() const { return _tiers; }

    // Puts a block of `tier` on an empty tile; false (and nothing changes) when the tile is taken
    // or off the board.
    bool Spawn(int tile, int tier) {
        if (tile < 0 || tile >= kTiles || _tiers[static_cast<std::size_t>(tile)] != 0) return false;
        _tiers[static_cast<std::size_t>(tile)] = tier;
        return true;
    }
    void Clear(int tile);
    // Puts `tier` on a tile whatever it held (0 empties it); nothing happens off the board.
    void Set(int tile, int tier) {
        if (tile >= 0 && tile < kTiles) _tiers[static_cast<std::size_t>(tile)] = tier;
    }
    // The highest tier on the board, 0 when it is empty.
    int MaxTier() const;

    // Squeezes every line towards `dir`. Two equal blocks below `landmarkTier` merge into one of the
    // next tier; a block merges at most once per move, landmarks never. None moves nothing.
    MoveResult Move(Direction dir, int landmarkTier);

    // Whether a swipe along the axis of `dir` would change anything: an empty tile, or two equal
    // neighbours below the landmark in a row (Left/Right) or a column (Upper/Lower).
    bool CanMove(Direction dir, int landmarkTier) const;
    // Whether any swipe would: false means the board is stuck.
    bool CanMove(int landmarkTier) const;

    // The empty tiles, in the order x + y * kSize grows (the order random spawns draw from).
    int EmptyTiles(std::array<int, kTiles>& out) const;

    friend bool operator==(const Board&, const Board&) = default;

  private:
    std::array<int, kTiles> _tiers{};
};
