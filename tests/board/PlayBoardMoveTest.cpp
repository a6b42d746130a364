/*
 * Plays moves on the board controller and checks what the blocks, sounds, found-tier records and
 * saves make of them. A move changes the logical board and sets the move count at once, while the
 * slides need game time to finish. The tests therefore run the clock before they look at shown
 * buildings or call a respawn, and where no session ends the turn they clear the move count
 * themselves. The long game compares the controller with a plain board given the same swipe.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardTestKit.h"
#include "platform/Random.h"

// The move rules themselves are pinned on the plain board (BoardTest.cpp); here the controller must
// play them on the blocks.

TEST(BoardView, AMoveThatMovesNothingStartsNoSlide) {
    BoardFixture f;
    // Every row is already packed to the left and has no equal neighbours. The equal tiers that do
    // exist are in the same column and not adjacent, so they play no part in a swipe to the left.
    f.Place({"1 . . .", "2 . . .", "1 . . .", "2 3 . ."});
    f.board->MoveTileDirection(Direction::Left);
    EXPECT_EQ(f.Layout(), FormatSnapshot(ParseRows({"1 . . .", "2 . . .", "1 . . .", "2 3 . ."})));
    EXPECT_EQ(f.board->_moveCount, 0);
    // One frame is run first, so a slide that was only scheduled by the move would show up as
    // well.
    f.game.Step(1);
    EXPECT_FALSE(f.board->GetMoveView()->IsRevealPending()) << "a move that moved nothing waits to reveal";
    EXPECT_FALSE(Tween::IsTweening(f.board->GetMoveView()->node()));
    for (auto* block : f.board->GetLendBlockList()) {
        EXPECT_FALSE(f.board->GetMoveView()->IsMoving(*block)) << "a move that moved nothing started a slide";
        EXPECT_FALSE(Tween::IsTweening(block->node()));
    }
}

TEST(BoardView, TheStuckTestAsksTheRulesOfThePlayedCountry) {
    // Equal pairs of tier 8: the UK's landmarks, below Egypt's.
    for (const auto& [country, movable] : {std::pair{Enums::Country::UK, false}, std::pair{Enums::Country::Egypt, true}}) {
        BoardFixture f(country);
        // The board is full, and the 8s are the only equal neighbours on it. Whether a move exists
        // thus depends on one question: may two 8s merge? They may not where 8 is the landmark.
        f.Place({"8 8 1 2", "8 8 2 1", "1 2 1 2", "2 1 2 1"});
        EXPECT_EQ(f.board->CheckMovable(Direction::Upper), movable);
        EXPECT_EQ(f.board->CheckMovable(Direction::Left), movable);
    }
}

TEST(BoardSounds, OneMoveAndOneMergeSoundPerTurnHoweverManyBlocksSlideOrMerge) {
    BoardFixture f;
    // Five pairs merge in this one swipe, two of them in the top row, where 1 1 2 2 becomes 2 3.
    // The second row becomes 4 4, which gives the next swipe, to the right, a merge of its own.
    f.Place({"1 1 2 2", "3 3 . 4", ". 1 . 1", "2 . . 2"});
    ASSERT_TRUE(f.Turn(Direction::Left));
    f.game.RunFor(0.2);
    EXPECT_EQ(f.sounds["Sounds/SFX/move"], 1);
    EXPECT_EQ(f.sounds["Sounds/New_Sound/GAME_MATCH"], 1);
    ASSERT_TRUE(f.Turn(Direction::Right));
    f.game.RunFor(0.2);
    EXPECT_EQ(f.sounds["Sounds/SFX/move"], 2);
    EXPECT_EQ(f.sounds["Sounds/New_Sound/GAME_MATCH"], 2);
}

TEST(BoardSounds, ASlideWithoutMergePlaysNoMergeSound) {
    BoardFixture f;
    // The two blocks slide two tiles each and keep their distance, and their tiers differ, so
    // there is movement without a merge.
    f.Place({". . . .", ". . . .", ". . . .", ". . 1 2"});
    ASSERT_TRUE(f.Turn(Direction::Left));
    f.game.RunFor(0.2);
    EXPECT_EQ(f.sounds["Sounds/SFX/move"], 1);
    // Asks whether the sound has an entry at all, since reading it by key could create one.
    EXPECT_EQ(f.sounds.count("Sounds/New_Sound/GAME_MATCH"), 0u);
}

namespace {

// The play screen's banner for a new tier is watched in the whole scene (PlaySceneTest.cpp); the
// encyclopedia's reveals are what the board hands to the scene's action.
struct FoundTierWatch {
    std::vector<int> newBuildings;
    explicit FoundTierWatch(PlayBoardController& board) {
        // The callback keeps a pointer to this watch, so the watch must stay where it is and alive
        // for as long as the board plays moves.
        board._onNewBuilding = [this](int t) { newBuildings.push_back(t); };
    }
};

}  // namespace

// A tier the block's template has no anchor for shows nothing and says so; the block shows its
// buildings again once given a tier it has.
TEST(BoardBlock, ATierWithoutAnAnchorIsLoggedAndShowsNothing) {
    BoardFixture f;
    BlockController& block = *f.board->GetBlockList().front();
    const int last = block.GetTierAnchorCount() - 1;
    // The two values just outside the range, one on either side, are where a wrong bound would
    // show first.
    for (int tier : {-1, last + 1}) {
        // The log is emptied for each tier, so the message found below belongs to this tier and
        // not to the one before.
        Debug::ClearCaptured();
        block.SetTierImmediate(tier);
        EXPECT_TRUE(f.game.LogHas("BlockController has no anchor for tier " + std::to_string(tier) +
                                  " (anchors 0 to " + std::to_string(last) + ")"))
            << tier;
        // Shown tier and logical tier part here: nothing is displayed, which reads as -1, yet the
        // block keeps the tier it was given.
        EXPECT_EQ(block.GetShownTier(), -1) << tier;
        EXPECT_EQ(block.GetTier(), tier);
    }
    Debug::ClearCaptured();
    block.SetTierImmediate(last);
    EXPECT_EQ(block.GetShownTier(), last);
    EXPECT_FALSE(f.game.LogHas("BlockController has no anchor", true));
    block.SetTierImmediate(0);
    EXPECT_EQ(block.GetShownTier(), 0);
}

TEST(BoardFoundTier, AMergeToANewTierRecordsItAtOnceAndTheTurnSavesItOnce) {
    BoardFixture f(Enums::Country::France);
    FoundTierWatch watch(*f.board);
    GameData::SetCountryFoundTier(Enums::Country::France, 2);
    f.Place({". . . .", ". . . .", "3 3 . .", "2 2 . ."});
    Debug::ClearCaptured();
    // Counts saves by their log line, since a save that repeats the same data would not show in
    // the stored value.
    const auto saves = [] {
        const auto& lines = Debug::Captured();
        return std::count_if(lines.begin(), lines.end(),
                             [](const auto& l) { return l.text == "============= Save Data ============="; });
    };
    f.board->MoveTileDirection(Direction::Left);  // 2+2 -> 3 and 3+3 -> 4, both new
    // Both merges of the move are new tiers, and the record keeps the higher one. The callback
    // still reports both, the bottom row's merge first.
    EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::France), 4);
    // The buildings of tiers 3 and 4, counted from 0.
    EXPECT_EQ(watch.newBuildings, (std::vector<int>{2, 3}));
    // The record changes during the move, but writing it waits for the end of the turn, so two new
    // tiers cost one save.
    EXPECT_EQ(saves(), 0);
    f.game.RunFor(0.15);
    f.board->Respawn(1);
    f.board->EndTurn(true);
    EXPECT_EQ(saves(), 1);
    EXPECT_NE(f.game.PrefString(GameData::kGameDataKey), "");
    // A turn that ends without a move has nothing new to write; the count stays at one.
    f.board->EndTurn(false);
    EXPECT_EQ(saves(), 1);

    // The same tier again changes nothing and saves nothing.
    f.game.RunFor(0.15);
    f.board->Respawn(1);
    f.board->ClearAllRide();
    // 3 + 3 gives tier 4, which the first half already recorded, so neither the building list nor
    // the save may react.
    f.Place({". . . .", ". . . .", ". . . .", "3 3 . ."});
    Debug::ClearCaptured();
    f.board->MoveTileDirection(Direction::Left);
    f.board->EndTurn(true);
    EXPECT_EQ(watch.newBuildings.size(), 2u);
    EXPECT_FALSE(f.game.LogHas("============= Save Data ============="));
}

TEST(BoardFoundTier, ASpawnAboveTheFoundTierRecordsItWithoutTheBuildingList) {
    BoardFixture f(Enums::Country::Japan);
    FoundTierWatch watch(*f.board);
    GameData::SetCountryFoundTier(Enums::Country::Japan, 1);
    Debug::ClearCaptured();
    // A spawn can record a tier as well, here 2 over a found 1. It saves right away, without an
    // EndTurn, and the callback is not called.
    f.board->RandomConstructBlock(2);
    EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::Japan), 2);
    EXPECT_TRUE(watch.newBuildings.empty());
    EXPECT_TRUE(f.game.LogHas("============= Save Data ============="));

    // A spawn on a full board places nothing and still records its tier.
    f.board->ClearAllRide();
    // All tiles are taken, so the spawn below has no place to go; the count of 16 shows that no
    // block was added or replaced.
    f.Place({"1 2 1 2", "2 1 2 1", "1 2 1 2", "2 1 2 1"});
    f.board->RandomConstructBlock(3);
    EXPECT_EQ(f.board->GetLendBlockList().size(), 16u);
    EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::Japan), 3);
}

TEST(BoardFoundTier, TheUkRecordAlsoCountsForTheReturnToTheUk) {
    BoardFixture f(Enums::Country::UK);
    f.Place({". . . .", ". . . .", ". . . .", "4 4 . ."});
    f.board->MoveTileDirection(Direction::Left);
    EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::UK), 5);
    // The UK appears twice among the countries, and a tier found on the first visit has to be
    // there on the second.
    EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::UK_2), 5);
}

TEST(BoardLongGame, PoolAndGridStayConsistentAndFollowTheRulesOverManyRandomGames) {
    // The fixed seed makes the whole run repeatable, so a failure can be played again from the
    // turn and layout in its message.
    BoardFixture f(Enums::Country::UK, {.seed = 7});
    f.board->RegenerateBoard();
    const int landmark = Constants::GetCountryLandmarkTier(Enums::Country::UK);
    int games = 1, turns = 0, merges = 0;
    while (turns < 1500) {
        const auto before = f.board->GetSnapshot();
        const auto dir = static_cast<Direction>(Random::Range(0, 4));
        Board expected = Board::FromSnapshot(before);
        // The same swipe is first played on a plain board built from the snapshot. Tiles and move
        // count of the controller must then agree with it.
        const int expectedMoves = expected.Move(dir, landmark).moveCount;
        f.board->MoveTileDirection(dir);
        ASSERT_EQ(FormatSnapshot(f.board->GetSnapshot()), FormatSnapshot(expected.Snapshot()))
            << "turn " << turns << " from " << FormatSnapshot(before);
        ASSERT_EQ(f.board->_moveCount, expectedMoves)
            << "turn " << turns << " from " << FormatSnapshot(before);
        // Remembered before the count is cleared, because the respawn and the turn counter below
        // depend on it.
        const bool moved = f.board->_moveCount > 0;
        f.board->_moveCount = 0;
        f.game.RunFor(0.15);
        if (moved) {
            f.board->Respawn(Random::Range(0, 100) < 90 ? 1 : 2);
            ++turns;
            ASSERT_TRUE(BoardIsSettled(*f.board)) << "turn " << turns;
            ASSERT_EQ(GameData::GetPrevLastData(), f.board->GetSnapshot());
            ASSERT_LE(GameData::GetPrevDataCount(), 2);
            // Spawns here ask for tier 1 or 2, so a block above 2 must come from a merge. It is
            // counted again every turn it stays, so the sum tells that merges happened and not how
            // many.
            for (auto* b : f.board->GetLendBlockList()) merges += b->GetTier() > 2;
        } else if (!f.board->CheckMovable(Direction::Upper) && !f.board->CheckMovable(Direction::Left)) {
            // The store is emptied before the next game, as otherwise the board would be rebuilt
            // from the last snapshot and be stuck again.
            GameData::ClearPrevData();
            f.board->RegenerateBoard();
            ++games;
            ASSERT_TRUE(BoardIsSettled(*f.board));
        }
    }
    f.game.RunFor(0.5);
    for (auto* b : f.board->GetLendBlockList()) EXPECT_EQ(b->GetShownTier(), b->GetTier());
    // Blocks not on the board must show tier 0, or an old building would come along when one is
    // lent out again.
    for (auto* b : f.board->GetBlockList()) EXPECT_EQ(b->GetShownTier(), 0);
    // Guards against a run that proves little: at least one game must have ended and at least one
    // merge happened.
    EXPECT_GT(games, 1);
    EXPECT_GT(merges, 0);
}

// The tiles and blocks show the board's state; they are never read back. A block changed behind
// the board's back does not change the next move, and the move puts the block right again.
TEST(BoardModel, ABlockChangedBehindTheBoardsBackDoesNotChangeTheNextMove) {
    BoardFixture f;
    f.Place({". . . .", ". . . .", ". . . .", "1 . . 1"});
    f.At(3, 0)->SetTierImmediate(3);
    f.board->MoveTileDirection(Direction::Left);
    EXPECT_EQ(f.board->_moveCount, 3);  // two steps and the merge of the two tier-1 blocks
    // The tampered block was set to tier 3, but the board still holds a 1 there. The pair merges
    // to 2, and the shown tier follows the board.
    EXPECT_EQ(f.Layout(), FormatSnapshot(ParseRows({". . . .", ". . . .", ". . . .", "2 . . ."})));
    f.game.RunFor(0.2);
    EXPECT_EQ(f.At(0, 0)->GetTier(), 2);
    EXPECT_EQ(f.At(0, 0)->GetShownTier(), 2);
    f.board->_moveCount = 0;
    f.board->Respawn(1);
    EXPECT_TRUE(BoardIsSettled(*f.board));
}
