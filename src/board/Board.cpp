#include "board/Board.h"

namespace {

// The tile `k` places from the destination edge along line `line` for a move towards `dir`.
int LineTile(Direction dir, int line, int k) {
    constexpr int n = Board::kSize;
    switch (dir) {
        case Direction::Left:
            return Board::Index(k, line);
        case Direction::Right:
            return Board::Index(n - 1 - k, line);
        case Direction::Lower:
            return Board::Index(line, k);
        case Direction::Upper:
        case Direction::None:
            break;
    }
    return Board::Index(line, n - 1 - k);
}

}  // namespace

Board Board::FromSnapshot(const std::vector<int>& snapshot) {
    Board board;
    if (snapshot.size() != static_cast<std::size_t>(kTiles)) return board;
    for (int i = 0; i < kTiles; ++i) board._tiers[static_cast<std::size_t>(i)] = snapshot[static_cast<std::size_t>(i)];
    return board;
}

std::vector<int> Board::Snapshot() const {
    return {_tiers.begin(), _tiers.end()};
}

bool Board::Spawn(int tile, int tier) {
    if (tile < 0 || tile >= kTiles || _tiers[static_cast<std::size_t>(tile)] != 0) return false;
    _tiers[static_cast<std::size_t>(tile)] = tier;
    return true;
}

void Board::Clear(int tile) {
    if (tile >= 0 && tile < kTiles) _tiers[static_cast<std::size_t>(tile)] = 0;
}

Board::MoveResult Board::Move(Direction dir, int landmarkTier) {
    MoveResult result;
    if (dir == Direction::None) return result;
    for (int line = 0; line < kSize; ++line) {
        // The settled front of the line: its last tile and whether that block merged in this move.
        int front = -1;
        bool frontMerged = false;
        for (int k = 0; k < kSize; ++k) {
            const int from = LineTile(dir, line, k);
            const int tier = _tiers[static_cast<std::size_t>(from)];
            if (tier == 0) continue;
            const int partner = front >= 0 ? LineTile(dir, line, front) : -1;
            const bool merges = partner >= 0 && !frontMerged && tier > 0 && tier < landmarkTier &&
                                _tiers[static_cast<std::size_t>(partner)] == tier;
            int to;
            if (merges) {
                to = partner;
                result.moveCount += k - front;
                ++result.mergeCount;
                frontMerged = true;
            } else {
                ++front;
                to = LineTile(dir, line, front);
                result.moveCount += k - front;
                frontMerged = false;
            }
            if (to == from) continue;
            const int settled = merges ? tier + 1 : tier;
            _tiers[static_cast<std::size_t>(from)] = 0;
            _tiers[static_cast<std::size_t>(to)] = settled;
            result.steps[static_cast<std::size_t>(result.stepCount++)] = {
                static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), merges,
                static_cast<std::int8_t>(settled)};
        }
    }
    return result;
}

bool Board::CanMove(Direction dir, int landmarkTier) const {
    const bool rows = dir == Direction::Left || dir == Direction::Right;
    if (!rows && dir != Direction::Upper && dir != Direction::Lower) return false;
    for (int line = 0; line < kSize; ++line) {
        for (int k = 0; k + 1 < kSize; ++k) {
            const int p = rows ? At(k, line) : At(line, k);
            const int q = rows ? At(k + 1, line) : At(line, k + 1);
            if (p == 0 || q == 0) return true;
            if (p < landmarkTier && p == q) return true;
        }
    }
    return false;
}

bool Board::CanMove(int landmarkTier) const {
    return CanMove(Direction::Upper, landmarkTier) || CanMove(Direction::Left, landmarkTier);
}

int Board::EmptyTiles(std::array<int, kTiles>& out) const {
    int count = 0;
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (At(x, y) == 0) out[static_cast<std::size_t>(count++)] = x + y * kSize;
        }
    }
    return count;
}
