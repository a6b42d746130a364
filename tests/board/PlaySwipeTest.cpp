// How swipes and keys become turns: the 50-pixel threshold, one move per press, the diagonal
// reading of the turned board, and the spawn after a turn that moved something. Turns are counted
// as the board reports their ends.
#include "board/PlayTestKit.h"

namespace {

const Rows kOpenBoard = {". . . .", ". 1 . .", ". . 2 .", ". . . ."};

struct DragCase {
    const char* name;
    Vector2 from, to;  // window pixels, y down
    bool moves;
    Direction direction;
};

TEST(PlaySwipe, DragsBecomeMovesOnlyWhenLongAndDiagonal) {
    const DragCase cases[] = {
        {"50 px up-left", {400, 700}, {364.65f, 664.65f}, false, Direction::None},
        {"long horizontal", {200, 700}, {500, 700}, false, Direction::None},
        {"long vertical", {400, 900}, {400, 500}, false, Direction::None},
        {"up-left", {450, 750}, {350, 650}, true, Direction::Upper},
        {"down-left", {450, 650}, {350, 750}, true, Direction::Left},
        {"up-right", {350, 750}, {450, 650}, true, Direction::Right},
        {"down-right", {350, 650}, {450, 750}, true, Direction::Lower},
    };
    PlayFixture play({.savedBoard = kOpenBoard});
    ASSERT_TRUE(play.WaitForBoard());
    TurnCounter turns(play.board());
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same board.
        GameData::ClearPrevData();
        GameData::AddPrevData(ParseRows(kOpenBoard));
        play.board().RegenerateBoard();
        play.session().RegenerateGame();
        const int moved = turns.moved;
        const std::string before = play.Layout();
        play.game.Drag(c.from, c.to, 0.2);
        play.game.RunFor(0.4);
        EXPECT_TRUE(play.session().IsInputEnable());
        if (!c.moves) {
            EXPECT_EQ(play.Layout(), before);
            EXPECT_EQ(turns.moved, moved);
            continue;
        }
        EXPECT_EQ(turns.moved, moved + 1);
        // Both blocks end on the edge the direction names.
        const auto after = play.board().GetSnapshot();
        const int edgeX = c.direction == Direction::Left ? 0 : c.direction == Direction::Right ? 3 : -1;
        const int edgeY = c.direction == Direction::Lower ? 0 : c.direction == Direction::Upper ? 3 : -1;
        int onEdge = 0;
        for (int k = 0; k < 16; ++k) {
            const int tier = after[static_cast<size_t>(k)];
            if (tier == 0) continue;
            if ((edgeX >= 0 && k / 4 == edgeX) || (edgeY >= 0 && k % 4 == edgeY)) ++onEdge;
        }
        // Both blocks stand on that edge; the spawn may or may not.
        EXPECT_GE(onEdge, 2) << FormatSnapshot(after);
    }
}

TEST(PlaySwipe, OneLongDragMakesExactlyOneMove) {
    PlayFixture play({.savedBoard = Rows{". . . .", ". . . .", ". . . .", "1 . . ."}});
    ASSERT_TRUE(play.WaitForBoard());
    TurnCounter turns(play.board());
    // Up-right, then on without lifting, up-left and down-left long after the first turn has
    // ended: far beyond 50 px, and each leg a move of its own were it a new press.
    play.game.DragAndHold({200, 900}, {350, 750}, 0.3);
    play.game.DragAndHold({350, 750}, {200, 600}, 0.4, false);
    play.game.DragAndHold({200, 600}, {100, 700}, 0.4, false);
    play.game.RunFor(0.5);
    EXPECT_TRUE(play.session().IsInputEnable());
    play.game.Release({100, 700});
    play.game.RunFor(0.5);
    EXPECT_EQ(turns.moved, 1);
    EXPECT_EQ(play.board().GetLendBlockList().size(), 2u);
}

TEST(PlaySwipe, ArrowKeysMoveTheBoardAndAMoveThatMovesNothingChangesNothing) {
    PlayFixture play({.savedBoard = Rows{". . . .", ". . . .", ". . . .", "1 2 . ."}});
    ASSERT_TRUE(play.WaitForBoard());
    TurnCounter turns(play.board());
    const int snapshots = GameData::GetPrevDataCount();
    play.KeyTurn(KeyCode::LeftArrow);  // already at the left edge
    EXPECT_EQ(play.Layout(), FormatSnapshot(ParseRows(Rows{". . . .", ". . . .", ". . . .", "1 2 . ."})));
    EXPECT_EQ(GameData::GetPrevDataCount(), snapshots);
    EXPECT_EQ(turns.ended, 1);
    EXPECT_EQ(turns.moved, 0);
    EXPECT_FALSE(play.Shown("Canvas/Panels/NoMoreMoveUI"));
    EXPECT_TRUE(play.session().IsInputEnable());
    play.KeyTurn(KeyCode::RightArrow);
    EXPECT_EQ(turns.moved, 1);
    EXPECT_EQ(play.board().GetLendBlockList().size(), 3u);
}

TEST(PlaySwipe, AboutNineSpawnsInTenAreTierOne) {
    PlayFixture play({.savedBoard = Rows{". . . .", ". . . .", ". . . .", "1 . . ."}}, {.seed = 12345});
    ASSERT_TRUE(play.WaitForBoard());
    TurnCounter turns(play.board());
    int ones = 0, twos = 0;
    const KeyCode keys[] = {KeyCode::UpArrow, KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::LeftArrow};
    for (int turn = 0; ones + twos < 400 && turn < 4000; ++turn) {
        const int before = play.Weight();
        const int moved = turns.moved;
        play.KeyTurn(keys[turn % 4]);
        if (play.Shown("Canvas/Panels/NoMoreMoveUI") || play.board().GetLendBlockList().size() > 12) {
            // A fresh board: the count is about spawns, not about how long a board lasts.
            NoMoreMoveUIController::_instance->CloseImmediate();
            GameData::ClearPrevData();
            play.board().RegenerateBoard();
            play.session().RegenerateGame();
            continue;
        }
        if (turns.moved == moved) continue;  // nothing moved
        const int added = play.Weight() - before;
        ASSERT_TRUE(added == 2 || added == 4) << "a spawn added " << added;
        (added == 2 ? ones : twos)++;
    }
    ASSERT_EQ(ones + twos, 400);
    EXPECT_NEAR(static_cast<double>(ones) / 400.0, 0.9, 0.05) << ones << " tier 1, " << twos << " tier 2";
    EXPECT_GT(twos, 0);
}

}  // namespace
