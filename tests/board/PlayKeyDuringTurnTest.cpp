// An arrow key pressed while the board still plays the turn before: kept, one key (the latest),
// and played as soon as that turn gives the board back.
#include "board/PlayTestKit.h"

namespace {

TEST(PlayKeyDuringTurn, TheLatestKeyPressedDuringATurnPlaysWhenItEnds) {
    PlayFixture play({.savedBoard = Rows{". . . .", ". . . .", ". . . .", "1 . . ."}});
    ASSERT_TRUE(play.WaitForBoard());
    play.game.Key(KeyCode::RightArrow);
    ASSERT_TRUE(play.session().IsTurnRunning());
    // Two presses while the turn runs: up, then left. One key is kept, the latest.
    play.game.Key(KeyCode::UpArrow);
    play.game.Key(KeyCode::LeftArrow);
    ASSERT_TRUE(play.session().IsTurnRunning()) << "both pressed during the first turn";
    // The turns that start from here on, frame by frame for 3 s.
    int turns = 0;
    bool running = true;
    for (int frame = 0; frame < 180; ++frame) {
        play.game.Step();
        const bool now = play.session().IsTurnRunning();
        turns += now && !running;
        running = now;
    }
    EXPECT_EQ(turns, 1) << "the kept key's turn, one only: not a queue";
    EXPECT_TRUE(play.session().IsInputEnable());
    // Right, then left: the first block is back in the bottom-left corner.
    EXPECT_GT(play.board().GetSnapshot()[0], 0) << play.Layout();
}

TEST(PlayKeyDuringTurn, AKeyKeptWhenAPanelOpensIsDropped) {
    PlayFixture play({.savedBoard = Rows{". . . .", ". . . .", ". . . .", "1 . . ."}});
    ASSERT_TRUE(play.WaitForBoard());
    play.game.Key(KeyCode::RightArrow);
    play.game.Key(KeyCode::LeftArrow);
    // The pause panel opens before the turn ends: the key is not played behind it nor after it.
    ASSERT_TRUE(play.session().IsTurnRunning());
    ASSERT_TRUE(play.game.Tap("Canvas/PlaySceneUI/TopUI/Row/Button_Setting"));
    play.game.RunFor(1.5);
    play.game.Key(KeyCode::Escape);
    bool turned = false;
    for (int frame = 0; frame < 90; ++frame) {
        play.game.Step();
        turned = turned || play.session().IsTurnRunning();
    }
    EXPECT_FALSE(turned);
}

}  // namespace
