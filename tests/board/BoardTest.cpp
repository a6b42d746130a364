// The rules on the plain board: no scene, no harness.
#include "board/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rows = std::array<std::string, 4>;

// Four rows from the top (y = 3) down, "." for an empty tile.
Board FromRows(const Rows& rows) {
    // Row r of the text becomes y = 3 - r, so the last row lands on y = 0. Every row needs four
    // tokens: a missing one leaves the token empty, and std::stoi then throws.
    Board board;
    for (int r = 0; r < 4; ++r) {
        std::istringstream in(rows[static_cast<size_t>(r)]);
        for (int x = 0; x < 4; ++x) {
            std::string token;
            in >> token;
            if (token != ".") board.Spawn(Board::Index(x, 3 - r), std::stoi(token));
        }
    }
    return board;
}

// Writes the board in the same top-down order that FromRows reads, with " / " between rows, so two
// boards can be compared as strings and a failure prints both layouts.
std::string Format(const Board& board) {
    std::string out;
    for (int y = 3; y >= 0; --y) {
        for (int x = 0; x < 4; ++x) {
            const int t = board.At(x, y);
            out += (t == 0 ? std::string(".") : std::to_string(t)) + (x < 3 ? " " : "");
        }
        out += y > 0 ? " / " : "";
    }
    return out;
}

// A plain reference of one move, written from the rules independently of the board: every line is
// squeezed towards the edge, each block merging at most once, landmarks never.
std::vector<int> ReferenceMove(std::vector<int> cells, Direction dir, int landmark, int& moves) {
    moves = 0;
    for (int line = 0; line < 4; ++line) {
        // Cells are stored as x * 4 + y, so Left and Right walk along x for a fixed y, while Lower
        // and Upper walk along y for a fixed x. Direction::None would fall into the default and
        // act as Upper, so callers must not pass it.
        auto at = [&](int i) -> int& {  // i = 0 is the tile at the destination edge
            switch (dir) {
                case Direction::Left:
                    return cells[static_cast<size_t>(i * 4 + line)];
                case Direction::Right:
                    return cells[static_cast<size_t>((3 - i) * 4 + line)];
                case Direction::Lower:
                    return cells[static_cast<size_t>(line * 4 + i)];
                default:
                    return cells[static_cast<size_t>(line * 4 + 3 - i)];
            }
        };
        // out is the place of the last settled block in this line, -1 while there is none;
        // outMerged tells whether that block came from a merge and so may not merge again.
        int out = -1;
        bool outMerged = false;
        for (int i = 0; i < 4; ++i) {
            const int t = at(i);
            if (t == 0) continue;
            // The source is emptied before the destination is written. A block that stays put has
            // out equal to i, and clearing afterwards would erase it.
            at(i) = 0;
            // For 1 1 1 1 the second block merges into place 0 (1 step), the third may not join it
            // and slides to place 1 (1 step), and the fourth merges there (2 steps): 2 2 . . with
            // moves = 4.
            if (out >= 0 && at(out) == t && !outMerged && t < landmark) {
                moves += i - out;
                at(out) = t + 1;
                outMerged = true;
            } else {
                ++out;
                moves += i - out;
                at(out) = t;
                outMerged = false;
            }
        }
    }
    return cells;
}

// Landmark tiers of the countries the table uses.
constexpr int kUkLandmark = 8;
// Merging stops at this tier but may produce it: 10 and 10 still become 11 here, while two blocks
// of 11 would stay apart.
constexpr int kEgyptLandmark = 11;

struct MoveCase {
    const char* name;
    int landmark;
    Rows before;
    Direction dir;
    Rows after;
    // The distance travelled by all blocks together, not the number of blocks that moved: one
    // block falling from y = 3 to y = 0 counts 3.
    int moveCount;
    int mergeCount;
};

// Test names and failures show the case as words: "FourEqualLeft: 1 1 1 1 (bottom row) left".
void PrintTo(const MoveCase& c, std::ostream* os) {
    // Indexed by the enumerator's value, so the words must stay in the order of Direction.
    static const char* const kDirections[] = {"up", "left", "right", "down", "none"};
    *os << c.name << ": " << c.before[0] << " / " << c.before[1] << " / " << c.before[2] << " / " << c.before[3]
        << ", " << kDirections[static_cast<int>(c.dir)];
}

class BoardMove : public ::testing::TestWithParam<MoveCase> {};

}  // namespace

TEST_P(BoardMove, SettlesAsTheRulesSay) {
    const MoveCase& c = GetParam();
    Board board = FromRows(c.before);
    // Move changes the board in place, so the starting position is copied first for the replay
    // below.
    const Board before = board;
    const Board::MoveResult result = board.Move(c.dir, c.landmark);
    EXPECT_EQ(Format(board), Format(FromRows(c.after)));
    EXPECT_EQ(result.moveCount, c.moveCount);
    EXPECT_EQ(result.mergeCount, c.mergeCount);

    // Playing the steps back on the old board gives the new one: the view can follow them alone.
    Board replay = before;
    int topTier = 0;
    // The order of the steps matters: when 1 1 1 1 goes left, the third block can slide to x = 1
    // only after the second has left it. A step carries the tier after any merge, so it can be
    // spawned as it is.
    for (const Board::Step& step : result) {
        if (step.merged) topTier = std::max(topTier, static_cast<int>(step.tier));
        EXPECT_NE(step.from, step.to);
        // Checked before the tiles are cleared, while the destination still shows whether a
        // partner stands there.
        EXPECT_EQ(replay.At(step.to) == 0, !step.merged) << "a merge lands on its partner, a slide on an empty tile";
        replay.Clear(step.from);
        // Spawn refuses an occupied tile, so a merge partner has to be removed before the merged
        // block is put down.
        replay.Clear(step.to);
        replay.Spawn(step.to, step.tier);
    }
    EXPECT_EQ(replay, board);
    EXPECT_EQ(result.topTier, topTier) << "the highest tier a merge made";
    if (c.moveCount == 0) {
        EXPECT_EQ(result.stepCount, 0);
    }
}

// The closing lambda turns each case's name into the test's suffix. GoogleTest needs these names
// to be unique and made of letters, digits or underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardMove,
    ::testing::Values(
        MoveCase{"FourEqualLeft", kUkLandmark, {". . . .", ". . . .", ". . . .", "1 1 1 1"}, Direction::Left,
                 {". . . .", ". . . .", ". . . .", "2 2 . ."}, 4, 2},
        MoveCase{"FourEqualRight", kUkLandmark, {". . . .", ". . . .", ". . . .", "1 1 1 1"}, Direction::Right,
                 {". . . .", ". . . .", ". . . .", ". . 2 2"}, 4, 2},
        MoveCase{"FourEqualUpper", kUkLandmark, {"3 . . .", "3 . . .", "3 . . .", "3 . . ."}, Direction::Upper,
                 {"4 . . .", "4 . . .", ". . . .", ". . . ."}, 4, 2},
        MoveCase{"MergedBlockDoesNotMergeAgain", kUkLandmark, {". . . .", ". . . .", "1 1 2 .", ". . . ."},
                 Direction::Left, {". . . .", ". . . .", "2 2 . .", ". . . ."}, 2, 1},
        MoveCase{"SlideTwoStepsThenMerge", kUkLandmark, {". . . .", ". . . .", ". . . .", "2 . . 2"},
                 Direction::Left, {". . . .", ". . . .", ". . . .", "3 . . ."}, 3, 1},
        MoveCase{"SlideDownWholeColumn", kUkLandmark, {". 5 . .", ". . . .", ". . . .", ". . . ."},
                 Direction::Lower, {". . . .", ". . . .", ". . . .", ". 5 . ."}, 3, 0},
        MoveCase{"LandmarksNeverMerge", kUkLandmark, {". . . .", ". . . .", ". . . .", "8 8 . ."}, Direction::Left,
                 {". . . .", ". . . .", ". . . .", "8 8 . ."}, 0, 0},
        MoveCase{"LandmarksSlideButDoNotMerge", kUkLandmark, {". . . .", ". . . .", ". . . .", "8 . 8 ."},
                 Direction::Right, {". . . .", ". . . .", ". . . .", ". . 8 8"}, 3, 0},
        MoveCase{"BelowLandmarkStillMerges", kEgyptLandmark, {". . . .", ". . . .", ". . . .", "10 10 . ."},
                 Direction::Left, {". . . .", ". . . .", ". . . .", "11 . . ."}, 1, 1},
        MoveCase{"NothingMoves", kUkLandmark, {"1 . . .", "2 . . .", "1 . . .", "2 3 . ."}, Direction::Left,
                 {"1 . . .", "2 . . .", "1 . . .", "2 3 . ."}, 0, 0},
        MoveCase{"NoneMovesNothing", kUkLandmark, {". . . .", ". 1 . .", ". . . .", "1 1 . ."}, Direction::None,
                 {". . . .", ". 1 . .", ". . . .", "1 1 . ."}, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// CanMove without a direction is true if there is an empty tile or an equal pair below the
// landmark tier. The long game below relies on it to decide when a game is over.
TEST(BoardStuck, AFullBoardWithoutEqualNeighboursBelowTheLandmarkHasNoMove) {
    struct Case {
        Rows rows;
        bool movable;
    };
    const Case cases[] = {
        {{"1 2 1 2", "2 1 2 1", "1 2 1 2", "2 1 2 1"}, false},
        {{"8 8 1 2", "8 8 2 1", "1 2 1 2", "2 1 2 1"}, false},  // equal pairs, but landmarks
        {{"1 2 1 2", "2 1 2 1", "1 2 1 2", "2 1 3 3"}, true},   // one pair in a row
        {{"1 2 1 2", "2 1 2 1", "1 2 1 2", "2 1 . 1"}, true},   // one empty tile
    };
    for (const auto& c : cases) {
        const Board board = FromRows(c.rows);
        EXPECT_EQ(board.CanMove(kUkLandmark), c.movable) << Format(board);
    }
}

TEST(BoardStuck, CanMoveAsksOnlyTheAxisOfTheDirection) {
    // The board is full, so no block can slide without a merge. Read from the top, the columns are
    // 1 2 1 3, 2 1 2 3, 1 2 1 2 and 2 1 2 1, without equal neighbours, which leaves the 3 3 in the
    // bottom row as the only pair.
    const Board board = FromRows({"1 2 1 2", "2 1 2 1", "1 2 1 2", "3 3 2 1"});  // the pair lies in a row
    EXPECT_TRUE(board.CanMove(Direction::Left, kUkLandmark));
    EXPECT_TRUE(board.CanMove(Direction::Right, kUkLandmark));
    EXPECT_FALSE(board.CanMove(Direction::Upper, kUkLandmark));
    EXPECT_FALSE(board.CanMove(Direction::Lower, kUkLandmark));
    EXPECT_FALSE(board.CanMove(Direction::None, kUkLandmark));
}

// A refused spawn returns false and leaves the tile as it was: the 3 survives the attempt to put a
// 1 on it. kTiles is tested because it is the first index past the end.
TEST(BoardSpawn, OnlyOnAnEmptyTileOnTheBoard) {
    Board board;
    EXPECT_TRUE(board.Spawn(Board::Index(1, 2), 3));
    EXPECT_FALSE(board.Spawn(Board::Index(1, 2), 1));
    EXPECT_FALSE(board.Spawn(-1, 1));
    EXPECT_FALSE(board.Spawn(Board::kTiles, 1));
    EXPECT_EQ(board.At(1, 2), 3);

    // EmptyTiles fills the front of the array and returns how many entries count. It numbers tiles
    // as x + y * kSize, so the occupied (1, 2) is 1 + 2 * 4 = 9 and must be missing from the 15
    // entries.
    std::array<int, Board::kTiles> empty{};
    EXPECT_EQ(board.EmptyTiles(empty), Board::kTiles - 1);
    for (int i = 0; i < Board::kTiles - 1; ++i) EXPECT_NE(empty[static_cast<size_t>(i)], 1 + 2 * Board::kSize);
}

TEST(BoardSnapshot, RoundTripsAndRejectsTheWrongSize) {
    const Board board = FromRows({"1 . . 4", ". 2 . .", ". . 3 .", "5 . . 6"});
    const std::vector<int> snapshot = board.Snapshot();
    ASSERT_EQ(snapshot.size(), static_cast<size_t>(Board::kTiles));
    EXPECT_EQ(snapshot[static_cast<size_t>(Board::Index(3, 3))], 4);  // x * 4 + y, as stored
    EXPECT_EQ(Board::FromSnapshot(snapshot), board);
    // A snapshot of the wrong length gives an empty board, not one filled with its first three
    // values.
    EXPECT_EQ(Board::FromSnapshot({1, 2, 3}), Board{});
}

TEST(BoardLongGame, MatchesTheReferenceOverManyRandomGames) {
    // The fixed seed makes a failing turn repeatable with the same standard library; the
    // distributions may draw other values with another one.
    std::mt19937 random(7);
    Board board;
    int games = 1, merges = 0;
    auto spawn = [&](int tier) {
        std::array<int, Board::kTiles> empty{};
        const int count = board.EmptyTiles(empty);
        // A full board has nothing to choose from, and a distribution from 0 to -1 would be
        // undefined.
        if (count == 0) return;
        const int c = empty[static_cast<size_t>(std::uniform_int_distribution<int>(0, count - 1)(random))];
        // The entry is split into x and y and passed through Board::Index, because Spawn expects
        // the other numbering.
        board.Spawn(Board::Index(c % Board::kSize, c / Board::kSize), tier);
    };
    spawn(1);
    spawn(1);
    for (int turn = 0; turn < 5000; ++turn) {
        // 0 to 3 covers the four real directions and leaves out None, which the reference cannot
        // handle.
        const auto dir = static_cast<Direction>(std::uniform_int_distribution<int>(0, 3)(random));
        const std::vector<int> before = board.Snapshot();
        int expectedMoves = 0;
        const std::vector<int> expected = ReferenceMove(before, dir, kUkLandmark, expectedMoves);
        const Board::MoveResult result = board.Move(dir, kUkLandmark);
        // ASSERT ends the test at the first difference, since each later turn would start from a
        // board already in doubt.
        ASSERT_EQ(board.Snapshot(), expected) << "turn " << turn << " from " << Format(Board::FromSnapshot(before));
        ASSERT_EQ(result.moveCount, expectedMoves);
        ASSERT_EQ(result.moveCount > 0, board.Snapshot() != before);
        merges += result.mergeCount;
        if (result.Moved()) {
            // About one spawn in ten is a 2, the rest are 1, and only a move that changed the
            // board earns one.
            spawn(std::uniform_int_distribution<int>(0, 9)(random) == 0 ? 2 : 1);
        } else if (!board.CanMove(kUkLandmark)) {
            // A blocked direction alone does not end the game: the next turn draws another. The
            // board starts afresh only when no direction can move; spawn holds it by reference and
            // so fills the new one.
            board = Board{};
            spawn(1);
            spawn(1);
            ++games;
        }
    }
    // Guards against a run that proves too little: at least one game must have been played until
    // it was stuck, and some blocks must have merged.
    EXPECT_GT(games, 1);
    EXPECT_GT(merges, 0);
}
