/*
 * Plays the board controller through its snapshots, undo, resuming, the cleaner and tier-up items,
 * sorting, block removal, treasure finds and the lesson, and compares the outcome with boards
 * drawn as rows of text, top row first. The tests share the static GameData store, where the
 * newest snapshot stands for the current board and the one before it is what undo returns to, so a
 * test that counts snapshots clears the store first. Placing a board through the fixture stores no
 * snapshot. A test that wants an undo after placing must therefore save the state itself before it
 * acts.
 */
#include <gtest/gtest.h>

#include "harness/TempFolder.h"
#include "BoardTestKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "treasure/FoundTreasureUIController.h"
#include "treasure/QuizUIController.h"
#include "treasure/TreasureTutorialUIController.h"

TEST(BoardSnapshot, EntryXTimesFourPlusYHoldsTheTierOfTile) {
    BoardFixture f;
    // The first string is the top row, y = 3, and the last is y = 0. The 5 opens the second
    // string, so it sits at x = 0, y = 2 and lands in entry 0 * 4 + 2 = 2.
    f.Place({". . . .", "5 . . .", ". . . 3", ". 2 . ."});  // (0,2)=5, (3,1)=3, (1,0)=2
    const auto snapshot = f.board->GetSnapshot();
    ASSERT_EQ(snapshot.size(), 16u);
    EXPECT_EQ(snapshot[0 * 4 + 2], 5);
    EXPECT_EQ(snapshot[3 * 4 + 1], 3);
    EXPECT_EQ(snapshot[1 * 4 + 0], 2);
    // Counting the empty entries shows that nothing else was written: 16 tiles less 3 blocks
    // leaves 13 zeros.
    EXPECT_EQ(std::count(snapshot.begin(), snapshot.end(), 0), 13);

    // Entry k comes back on tile (k div 4, k mod 4).
    GameData::ClearPrevData();
    std::vector<int> stored(16, 0);
    // Entry 6 is tile (1, 2), as 6 / 4 = 1 with remainder 2, and entry 9 is tile (2, 1). Neither
    // tile lies on the diagonal, so swapping x and y would be noticed.
    stored[6] = 7;
    stored[9] = 1;
    GameData::AddPrevData(stored);
    f.board->RegenerateBoard();
    ASSERT_TRUE(f.At(1, 2) && f.At(2, 1));
    EXPECT_EQ(f.At(1, 2)->GetTier(), 7);
    EXPECT_EQ(f.At(2, 1)->GetTier(), 1);
    // Two blocks, both accounted for above: a board taken from the store gets no extra starting
    // blocks.
    EXPECT_EQ(f.board->GetLendBlockList().size(), 2u);
}

TEST(BoardSnapshot, TheStoreKeepsAtMostTwoAndTheNewestIsTheBoard) {
    BoardFixture f;
    GameData::ClearPrevData();
    f.board->RegenerateBoard();
    EXPECT_EQ(GameData::GetPrevDataCount(), 1);
    EXPECT_EQ(f.board->GetLendBlockList().size(), 2u);  // a fresh game: two tier-1 blocks
    for (auto* b : f.board->GetLendBlockList()) EXPECT_EQ(b->GetTier(), 1);
    // A swipe may move nothing, so four directions are tried. The fresh game already counts one
    // snapshot, so the first swipe that moves brings the count to 2, and later ones must push out
    // the oldest rather than raise it.
    for (Direction d : {Direction::Left, Direction::Upper, Direction::Right, Direction::Lower}) f.Turn(d);
    EXPECT_EQ(GameData::GetPrevDataCount(), 2);
    EXPECT_EQ(GameData::GetPrevLastData(), f.board->GetSnapshot());
}

TEST(BoardUndo, RefusedAtTheStartThenRestoresTheBoardBeforeTheLastTurnOnce) {
    BoardFixture f;
    GameData::ClearPrevData();
    f.board->RegenerateBoard();
    const std::string start = f.Layout();
    // A new game has one snapshot, the board itself, and so nothing to go back to. The undo called
    // anyway must leave both the layout and the sound record untouched.
    EXPECT_FALSE(f.board->CheckPossibleUndoItem());
    f.board->UndoPlayBoard();
    EXPECT_EQ(f.Layout(), start);
    EXPECT_EQ(f.sounds.count("Sounds/New_Sound/ITEM_UNDO"), 0u);

    // The second swipe runs only if the first moved nothing, so exactly one turn is played. Two
    // tier-1 blocks that cannot go left both stand in the left column, so the swipe to the right
    // is then sure to move them.
    ASSERT_TRUE(f.Turn(Direction::Left) || f.Turn(Direction::Right));
    // The undo target has to be read now, since the undo drops the newest snapshot and the target
    // then becomes the current one.
    const std::string before = FormatSnapshot(GameData::GetPrevUndoData());
    ASSERT_NE(f.Layout(), before);
    EXPECT_TRUE(f.board->CheckPossibleUndoItem());
    EffectManager& effects = f.AddEffects();
    ASSERT_NE(effects._undoEffect, nullptr);
    EXPECT_FALSE(effects._undoEffect->isPlaying());
    f.board->UndoPlayBoard();
    EXPECT_EQ(f.Layout(), before);  // the spawned block is gone too
    // One snapshot is left after the undo, the same state as after a fresh start, and that is why
    // a second undo in a row is refused.
    EXPECT_EQ(GameData::GetPrevDataCount(), 1);
    EXPECT_FALSE(f.board->CheckPossibleUndoItem());
    EXPECT_EQ(f.sounds["Sounds/New_Sound/ITEM_UNDO"], 1);
    EXPECT_TRUE(effects._undoEffect->isPlaying());
    f.board->UndoPlayBoard();  // the second in a row is refused
    EXPECT_EQ(f.Layout(), before);
    EXPECT_EQ(f.sounds["Sounds/New_Sound/ITEM_UNDO"], 1);
    f.game.RunFor(0.2);
    EXPECT_TRUE(BoardIsSettled(*f.board));
}

TEST(BoardUndo, AfterTheCleanerBringsTheLowBlocksBack) {
    BoardFixture f;
    GameData::ClearPrevData();
    f.Place({". . . .", ". 1 . .", ". . 2 .", "4 . . 1"});
    // Stores the placed board as the undo target. The cleaner adds its own snapshot afterwards,
    // which makes two, and the undo steps back over the cleaner's.
    f.board->SaveCurrentBlockState();
    const std::string before = f.Layout();
    f.board->ClearTier1_Tier2();
    EXPECT_EQ(f.Layout(), FormatSnapshot(ParseRows({". . . .", ". . . .", ". . . .", "4 . . ."})));
    f.board->UndoPlayBoard();
    EXPECT_EQ(f.Layout(), before);
    f.game.RunFor(0.2);
    EXPECT_TRUE(BoardIsSettled(*f.board));
}

TEST(BoardUndo, ASnapshotThatDoesNotFitIsRefusedAndTheBoardKept) {
    BoardFixture f;
    GameData::ClearPrevData();
    // Sixteen entries are the right length, but tier 99 is out of range. The real board is saved
    // after it, which makes this bad snapshot the one that undo would restore.
    GameData::AddPrevData(std::vector<int>(16, 99));
    f.Place({". . . .", ". . . .", ". . . .", "1 2 . ."});
    f.board->SaveCurrentBlockState();
    const std::string now = f.Layout();
    f.board->UndoPlayBoard();
    EXPECT_EQ(f.Layout(), now);
    EXPECT_TRUE(f.game.LogHas("UndoPlayBoard: the board snapshot does not fit", true));
}

TEST(BoardResume, AGameKilledMidwayResumesWithTheBoardOfTheLastTurn) {
    const TempFolder dir("rovaro-board-resume");
    std::string lastBoard;
    {
        BoardFixture f(Enums::Country::India, {.seed = 3, .dataDir = dir.path()});
        // Writes the progress into the shared folder before the game starts, so that the second
        // run finds a record to load.
        GameData::SaveData(false);
        GameData::ClearPrevData();
        f.board->RegenerateBoard();
        for (Direction d :
             {Direction::Left, Direction::Upper, Direction::Right, Direction::Upper, Direction::Left})
            f.Turn(d);
        lastBoard = f.Layout();
        f.game.Shutdown();  // background, then killed: the board writes its snapshots on pause
    }
    // The second run has another seed, so an equal layout can come only from the stored board and
    // not from the same random numbers again. The fixture must keep the stored progress here, or
    // there would be nothing to resume.
    BoardFixture f(Enums::Country::India, {.seed = 4, .dataDir = dir.path()}, /*resetProgress=*/false);
    GameData::LoadData();
    GameData::LoadPrevData();
    ASSERT_EQ(GameData::GetPrevDataCount(), 2);
    f.board->RegenerateBoard();
    EXPECT_EQ(f.Layout(), lastBoard);
    // Two snapshots were loaded and one remains after resuming, so the turn before the process
    // ended cannot be undone.
    EXPECT_EQ(GameData::GetPrevDataCount(), 1);
    EXPECT_EQ(GameData::GetPrevLastData(), f.board->GetSnapshot());
    EXPECT_TRUE(BoardIsSettled(*f.board));
}

TEST(BoardResume, AnUnreadableSnapshotStartsAFreshGame) {
    struct Case {
        std::vector<int> snapshot;
    };
    // Three ways not to fit: 15 entries instead of 16, negative tiers, and a board that is valid
    // but for a single entry. The last one fails unless the check looks at the entries one by one.
    const Case cases[] = {{std::vector<int>(15, 1)}, {std::vector<int>(16, -3)}, {[] {
                              std::vector<int> s(16, 0);
                              s[4] = 9;  // above the UK's landmark
                              return s;
                          }()}};
    for (const auto& c : cases) {
        BoardFixture f;
        GameData::ClearPrevData();
        GameData::AddPrevData(c.snapshot);
        f.board->RegenerateBoard();
        EXPECT_TRUE(f.game.LogHas("RegenerateBoard: the board snapshot does not fit", true));
        EXPECT_EQ(f.board->GetLendBlockList().size(), 2u);
        // The rejected snapshot is replaced by that of the new game and does not stay beneath it,
        // where undo could reach it.
        EXPECT_EQ(GameData::GetPrevDataCount(), 1);
        EXPECT_TRUE(BoardIsSettled(*f.board));
    }
}

TEST(BoardCleaner, IsOfferedOnlyWhenItLeavesSomethingAndRemovesTiersOneAndTwo) {
    struct Case {
        Rows rows;
        bool possible;
    };
    // The item needs a block of tier 1 or 2 to remove and a higher one that stays. "1 2 1 2" would
    // leave an empty board, "3 4 . ." has nothing to remove, and "3 . . 1" has both.
    const Case cases[] = {
        {{". . . .", ". . . .", ". . . .", "1 2 1 2"}, false},
        {{". . . .", ". . . .", ". . . .", "3 . . 1"}, true},
        {{". . . .", ". . . .", ". . . .", "3 4 . ."}, false},
        {{". . . .", ". . . .", ". . . .", ". . . ."}, false},
        {{". . . .", ". . . .", ". . . .", "2 . 5 ."}, true},
    };
    for (const auto& c : cases) {
        BoardFixture f;
        f.Place(c.rows);
        EXPECT_EQ(f.board->CheckPossibleClearLowTierItem(), c.possible) << FormatSnapshot(ParseRows(c.rows));
    }

    BoardFixture f;
    GameData::ClearPrevData();
    EffectManager& effects = f.AddEffects();
    PlaySceneManager& session = f.AddSession();
    f.Place({"2 . . 1", ". 3 . .", ". . 1 .", "5 . . 2"});
    // Positions are collected before the cleaning, because the removed blocks leave the lent list
    // with it. This board gives four: two of tier 1 and two of tier 2.
    std::vector<Vector3> removed;
    for (auto* block : f.board->GetLendBlockList()) {
        if (block->GetTier() <= 2) removed.push_back(block->transform().position());
    }
    f.board->ClearTier1_Tier2();
    EXPECT_EQ(f.Layout(), FormatSnapshot(ParseRows({". . . .", ". 3 . .", ". . . .", "5 . . ."})));
    // One puff of the ring on each removed block.
    ASSERT_GE(effects._clearLowTierEffect.size(), removed.size());
    int puffs = 0;
    for (ParticleEffect* puff : effects._clearLowTierEffect) {
        // The list of puffs may be longer than the number of removed blocks, so idle ones are
        // skipped and those playing are counted.
        if (!puff->isPlaying()) continue;
        ++puffs;
        const Vector3 at = puff->transform().position();
        EXPECT_TRUE(std::any_of(removed.begin(), removed.end(),
                                [&](const Vector3& p) { return glm::length(p - at) < 1e-4f; }));
    }
    EXPECT_EQ(puffs, static_cast<int>(removed.size()));
    EXPECT_EQ(f.sounds["Sounds/New_Sound/ITEM_CLEANER"], 1);
    EXPECT_EQ(GameData::GetPrevLastData(), f.board->GetSnapshot());
    // Input closes while the cleaning plays and must be open again within half a second, or the
    // player would be left with a board that takes no swipe.
    EXPECT_FALSE(session.IsInputEnable());
    f.game.RunFor(0.5);
    EXPECT_TRUE(session.IsInputEnable());
    EXPECT_TRUE(BoardIsSettled(*f.board));
}

// A block the item cannot act on is darkened, yet not so far that its lit faces merge into black.
static bool Dimmed(const Color& c) {
    for (float channel : {c.r, c.g, c.b}) {
        // The lower bound rejects a block that is nearly black, the upper one a block that was
        // hardly darkened.
        if (channel < 0.35f || channel > 0.75f) return false;
    }
    // Darkening must leave the block opaque, so alpha has to stay exactly 1.
    return c.a == 1.0f;
}

TEST(BoardTierUp, OnlyTiersBelowTheFoundTierAndTheLandmarksPredecessorMayBePicked) {
    struct Case {
        int foundTier;
        std::vector<int> pickable, refused;
    };
    // With tier 5 found, a tier-4 block may rise to 5, but a tier-5 block would become something
    // not found yet. With 8 found, the UK's landmark, tier 7 is below the found tier and still
    // refused, since raising it would build the landmark by item.
    const Case cases[] = {{5, {1, 2, 3, 4}, {5, 6, 7, 8}}, {8, {1, 2, 3, 4, 5, 6}, {7, 8}}};
    for (const auto& c : cases) {
        BoardFixture f(Enums::Country::UK);
        GameData::SetCountryFoundTier(Enums::Country::UK, c.foundTier);
        f.Place({"1 2 3 4", "5 6 7 8", ". . . .", ". . . ."});
        f.board->SetOnPlusItemBoard();
        for (int x = 0; x < 4; ++x) {
            // The rows y = 2 and y = 3 hold the blocks; the lower half is empty and has nothing to
            // look up.
            for (int y = 2; y < 4; ++y) {
                BlockController* b = f.At(x, y);
                const bool pick = std::count(c.pickable.begin(), c.pickable.end(), b->GetTier()) > 0;
                EXPECT_EQ(f.board->CheckPossibleTierUpBlock(*b), pick)
                    << "found " << c.foundTier << ", tier " << b->GetTier();
                if (pick) {
                    EXPECT_EQ(b->GetBlockColor(), b->GetOriginColor())
                        << "found " << c.foundTier << ", tier " << b->GetTier();
                } else {
                    EXPECT_TRUE(Dimmed(b->GetBlockColor())) << "found " << c.foundTier << ", tier " << b->GetTier();
                }
            }
        }
        // Leaving the mode has to give the darkened blocks their own colour back, the refused ones
        // included.
        f.board->SetOffMode();
        for (auto* b : f.board->GetLendBlockList()) EXPECT_EQ(b->GetBlockColor(), b->GetOriginColor());
    }
}

TEST(BoardSort, SixteenBlocksFillASnakeFromTheTopRightWithTheHighestThere) {
    BoardFixture f(Enums::Country::UK_2);
    f.Place({"3 9 1 16", "12 5 14 2", "7 11 4 15", "10 6 13 8"});
    f.board->SortBuilding();
    // The order runs 16 to 13 leftwards along the top, 12 to 9 rightwards below it, 8 to 5
    // leftwards and 4 to 1 rightwards. Consecutive tiers thus always stand on neighbouring tiles,
    // also where the row changes.
    EXPECT_EQ(f.Layout(), FormatSnapshot(ParseRows({"13 14 15 16", "12 11 10 9", "5 6 7 8", "4 3 2 1"})));
    EXPECT_EQ(GameData::GetPrevLastData(), f.board->GetSnapshot());
    f.game.RunFor(0.25);
    for (auto* b : f.board->GetLendBlockList()) EXPECT_EQ(b->transform().localScale(), Vector3(1.0f));
    EXPECT_TRUE(BoardIsSettled(*f.board));

    BoardFixture few(Enums::Country::UK);
    few.Place({". . . .", "1 . . .", ". . 3 .", ". 2 . 3"});
    few.board->SortBuilding();
    // The two 3s end side by side and stay two blocks: sorting moves blocks but does not merge
    // them. Four blocks fill just the top row.
    EXPECT_EQ(few.Layout(), FormatSnapshot(ParseRows({"1 2 3 3", ". . . .", ". . . .", ". . . ."})));
}

TEST(BoardRemoval, DestroyBlockAndClearAllRideReturnBlocksWithoutASnapshot) {
    BoardFixture f;
    GameData::ClearPrevData();
    f.Place({". . . .", ". 4 . .", ". . . .", "1 . . 2"});
    f.board->DestroyBlock(f.At(1, 2));
    EXPECT_EQ(f.Layout(), FormatSnapshot(ParseRows({". . . .", ". . . .", ". . . .", "1 . . 2"})));
    EXPECT_TRUE(BoardIsSettled(*f.board));
    f.board->ClearAllRide();
    EXPECT_TRUE(f.board->GetLendBlockList().empty());
    // With the board empty, the list of free blocks is back to 16, one for every tile; fewer would
    // mean a block was lost on the way.
    EXPECT_EQ(f.board->GetBlockList().size(), 16u);
    EXPECT_EQ(GameData::GetPrevDataCount(), 0);
    EXPECT_TRUE(BoardIsSettled(*f.board));
}

TEST(BoardTreasure, BuildingTheTreasureTierRevealsItThenOpensTheQuiz) {
    struct Case {
        bool isCollection, playTutorialDone, treasureTutorialDone;
        const char* opened;
    };
    // A collection treasure opens the found screen whatever the tutorial flags say. Otherwise an
    // undone treasure tutorial comes first, and with it done the quiz opens.
    const Case cases[] = {{false, true, true, "quiz"},
                          {true, true, true, "found"},
                          {false, true, false, "tutorial"},
                          {true, false, false, "found"}};
    for (const auto& c : cases) {
        BoardFixture f(Enums::Country::UK);
        GameData::SetIsPlayTutorialClear(c.playTutorialDone);
        GameData::SetIsTreasureTutorialClear(c.treasureTutorialDone);
        f.HideTreasure(0, 6, c.isCollection);
        PlaySceneManager& session = f.AddSession();
        // The three screens the find may open, as the in-game scene holds them.
        Node& canvas = Node::Create("Canvas");
        Node::DontDestroyOnLoad(canvas);
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>().Stretch();
        auto& found = FoundTreasureUIController::Create(canvas);
        auto& quiz = QuizUIController::Create(canvas);
        auto& tutorial = TreasureTutorialUIController::Create(canvas, TreasureTutorialUIController::kGameSkipPosition);
        f.game.Step();
        // Names the screen that is up. The tutorial counts only in its found phase; another phase
        // gives "other", which matches no case and so fails the test.
        auto opened = [&]() -> std::string {
            if (tutorial.IsShown())
                return tutorial.GetPhase() == Enums::TreasureTutorialType::InGame_Found ? "tutorial" : "other";
            if (found.IsPanelShown()) return "found";
            if (quiz.IsPanelShown()) return "quiz";
            return "";
        };
        f.Place({". . . .", ". . . .", "4 4 . .", "5 . . 5"});
        f.board->MoveTileDirection(Direction::Left);  // 4+4 -> 5: nothing; 5+5 -> 6: the treasure
        // Quiz mode and the sound come with the move itself, before any frame has run, while the
        // marker and the screen follow later.
        EXPECT_TRUE(session._isQuizMode);
        EXPECT_EQ(f.sounds["FOUND_QUIZ_BUILDING"], 1);
        Node* marker = f.board->_treasureEffectObject;
        // The marker is still hidden 0.45 s after the move and shown at 0.55 s, on the tile where
        // 5 + 5 merged. The screen opens between then and 1.05 s.
        f.game.RunFor(0.45);
        EXPECT_FALSE(marker->activeSelf());
        f.game.RunFor(0.1);
        EXPECT_TRUE(marker->activeSelf());
        const Vector3 tile = f.board->GetTile(0, 0)->transform().position();
        EXPECT_LT(glm::length(marker->transform.position() - tile), 1e-4f);
        EXPECT_EQ(opened(), "");
        f.game.RunFor(0.5);
        EXPECT_EQ(opened(), c.opened);
        EXPECT_FALSE(session._isQuizMode);
        f.board->SetTreasureEffectOnOff(false);
        EXPECT_FALSE(marker->activeSelf());
        // The canvas was marked to outlive scene loads, so it is destroyed by hand before the next
        // case builds another.
        Node::Destroy(canvas);
        f.game.Step();
    }
}

TEST(BoardTreasure, NoTreasureInPlayOrAnotherCountryOrTierFindsNothing) {
    struct Case {
        bool live, cleared;
        int country, tier;
    };
    // Each case breaks one condition: no treasure hidden, one already cleared, one in another
    // country, and one at tier 7 while 5 + 5 builds tier 6.
    const Case cases[] = {{false, false, 0, 6}, {true, true, 0, 6}, {true, false, 1, 6}, {true, false, 0, 7}};
    for (const auto& c : cases) {
        BoardFixture f(Enums::Country::UK);
        if (c.live) f.HideTreasure(c.country, c.tier, false, c.cleared);
        PlaySceneManager& session = f.AddSession();
        f.Place({". . . .", ". . . .", ". . . .", "5 5 . ."});
        f.board->MoveTileDirection(Direction::Left);
        EXPECT_FALSE(session._isQuizMode);
        // Waits longer than the 1.05 s in which a real find opens its screen, so a late one would
        // be caught too.
        f.game.RunFor(1.1);
        EXPECT_EQ(f.sounds.count("FOUND_QUIZ_BUILDING"), 0u);
    }
}

TEST(BoardTutorial, TheLessonPlaysOutTheSameEveryTime) {
    BoardFixture f;
    GameData::ClearPrevData();
    // The lesson's panel only tells the board its step here.
    auto& lesson = Node::Create("Tutorial", f.scene).AddComponent<TutorialUIController>();
    f.board->_lessonStep = [&lesson] { return lesson.GetIndex(); };
    f.board->PlayTutorialRegenerateBoard();
    EXPECT_EQ(f.Layout(), FormatSnapshot(ParseRows({". . 1 .", ". . . .", ". 1 . .", ". . . ."})));
    EXPECT_EQ(GameData::GetPrevDataCount(), 1);
    auto swipe = [&](int atStep, Direction dir) {
        lesson._index = atStep;
        f.board->MoveTileDirection(dir);
        // No play session runs here to close the turn, so the lesson's swipe resets the move count
        // itself before the respawn.
        f.board->_moveCount = 0;
        f.game.RunFor(0.15);
        f.board->PlayTutorialRespawn();
        EXPECT_TRUE(BoardIsSettled(*f.board)) << "step " << atStep;
    };
    swipe(6, Direction::Right);
    // The blocks at (2, 3) and (1, 1) slide to the right edge, and the respawn adds the third at
    // (0, 3). The exact layout can be expected because the lesson fixes where its blocks appear.
    EXPECT_EQ(f.Layout(), FormatSnapshot(ParseRows({"1 . . 1", ". . . .", ". . . 1", ". . . ."})));
    swipe(9, Direction::Upper);
    EXPECT_EQ(f.Layout(), FormatSnapshot(ParseRows({"1 . 1 2", ". . . .", ". . . .", ". . . ."})));
    swipe(14, Direction::Right);
    swipe(16, Direction::Right);
    // From "1 . 1 2" the first swipe to the right makes ". . 2 2", and the second merges those
    // into the tier 3 in the corner.
    EXPECT_EQ(f.At(3, 3)->GetTier(), 3);
    const std::string beforeLast = FormatSnapshot(GameData::GetPrevUndoData());
    f.board->UndoPlayBoard();
    EXPECT_EQ(f.Layout(), beforeLast);
    EXPECT_LT(glm::length(f.board->GetPlayTutorialTileBlockPosition() -
                          f.board->GetTile(3, 3)->transform().position()),
              1e-5f);
}
