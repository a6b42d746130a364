/*
 * Computes moves on plain integers: Move rewrites the tiers in place and reports the slides and
 * merges, while the CanMove pair only tests and changes nothing. The four directions share one
 * loop, because the line table lists tiles starting from the edge the blocks head for. Move adds
 * no new block; spawning is a separate call.
 */
#include "board/Board.h"

namespace {

// kLines[dir][line][k]: the tile `k` places from the destination edge along line `line` for a move
// towards `dir` (Upper, Left, Right, Lower), so a move walks a table instead of branching per tile.
using LineTable = std::array<std::array<std::array<std::int8_t, Board::kSize>, Board::kSize>, 4>;

constexpr LineTable MakeLines() {
    constexpr int n = Board::kSize;
    LineTable lines{};
    for (int line = 0; line < n; ++line) {
        for (int k = 0; k < n; ++k) {
            lines[0][line][k] = static_cast<std::int8_t>(Board::Index(line, n - 1 - k));  // Upper
            lines[1][line][k] = static_cast<std::int8_t>(Board::Index(k, line));          // Left
            lines[2][line][k] = static_cast<std::int8_t>(Board::Index(n - 1 - k, line));  // Right
            lines[3][line][k] = static_cast<std::int8_t>(Board::Index(line, k));          // Lower
        }
    }
    return lines;
}

constexpr LineTable kLines = MakeLines();

}  // namespace

Board Board::FromSnapshot(const std::vector<int>& snapshot) {
    Board board;
    // A list of the wrong length is refused before any entry is read, so the copy cannot run past
    // its end.
    if (snapshot.size() != static_cast<std::size_t>(kTiles)) return board;
    for (int i = 0; i < kTiles; ++i) board._tiers[static_cast<std::size_t>(i)] = snapshot[static_cast<std::size_t>(i)];
    return board;
}

std::vector<int> Board::Snapshot() const {
    return {_tiers.begin(), _tiers.end()};
}

void Board::Clear(int tile) {
    if (tile >= 0 && tile < kTiles) _tiers[static_cast<std::size_t>(tile)] = 0;
}

int Board::MaxTier() const {
    int best = 0;
    for (int tier : _tiers) best = tier > best ? tier : best;
    return best;
}

Board::MoveResult Board::Move(Direction dir, int landmarkTier) {
    MoveResult result;
    const auto d = static_cast<unsigned>(dir);
    // A negative direction would become a large unsigned number, so this one test keeps the table
    // index within 0 to 3.
    if (d >= 4) return result;
    int* tiers = _tiers.data();
    for (int line = 0; line < kSize; ++line) {
        const std::int8_t* walk = kLines[d][static_cast<std::size_t>(line)].data();
        // The settled front of the line: its place from the edge, and whether its block merged here.
        int front = -1;
        bool frontMerged = false;
        for (int k = 0; k < kSize; ++k) {
            const int from = walk[k];
            const int tier = tiers[from];
            if (tier == 0) continue;
            // The front must exist, must not have merged in this move, and must hold the same tier
            // below the landmark. The frontMerged test stops chains: 1, 1, 2 becomes 2, 2 and not
            // 3.
            const bool merges = front >= 0 && !frontMerged && tier > 0 && tier < landmarkTier &&
                                tiers[walk[front]] == tier;
            int settled = tier;
            if (merges) {
                ++result.mergeCount;
                frontMerged = true;
                settled = tier + 1;
                if (settled > result.topTier) result.topTier = settled;
            } else {
                ++front;
                frontMerged = false;
            }
            // Tiers 1, 1, 2, 0 from the edge, with a higher landmark: the first stays, the second
            // merges one tile on, the third slides one. That gives 2, 2, 0, 0 with moveCount 2,
            // mergeCount 1 and two steps.
            result.moveCount += k - front;
            const int to = walk[front];
            // Only a block that stays put stops here; a merging block always comes from behind the
            // front.
            if (to == from) continue;
            tiers[from] = 0;
            tiers[to] = settled;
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
    // One direction per axis is enough, as Lower and Right would repeat these two tests.
    return CanMove(Direction::Upper, landmarkTier) || CanMove(Direction::Left, landmarkTier);
}

int Board::EmptyTiles(std::array<int, kTiles>& out) const {
    // Every tile is written and only the empty ones counted: no branch on the board's contents,
    // which a predictor cannot learn.
    int count = 0;
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            // The count never exceeds the tiles already visited, so the index stays within 0 to
            // 15. Entries from the returned count onwards are leftovers and must not be read.
            out[static_cast<std::size_t>(count)] = x + y * kSize;
            count += At(x, y) == 0;
        }
    }
    return count;
}
