#include <gtest/gtest.h>

#include "BoardTestKit.h"
#include "collection/BuildingInfoController.h"
#include "platform/Debug.h"
#include "platform/Random.h"

namespace {

// A plain 4 x 4 reference of one move, written from the rules independently of the board: every
// line is squeezed towards the edge, each block merging at most once, landmarks never.
std::vector<int> ReferenceMove(std::vector<int> cells, Direction dir, int landmark, int& moves) {
    moves = 0;
    for (int line = 0; line < 4; ++line) {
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
        int out = -1;  // last settled slot
        bool outMerged = false;
        for (int i = 0; i < 4; ++i) {
            const int t = at(i);
            if (t == 0) continue;
            at(i) = 0;
            if (out >= 0 && at(out) == t && !outMerged && t < landmark) {
                moves += i - out;  // steps to the partner's tile, the last of them the merge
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

struct MoveCase {
    const char* name;
    Enums::Country country;
    Rows before;
    Direction dir;
    Rows after;
    int moveCount;
};

class BoardMoves : public ::testing::TestWithParam<MoveCase> {};

}  // namespace

TEST_P(BoardMoves, SettleAsTheRulesSay) {
    const MoveCase& c = GetParam();
    BoardFixture f(c.country);
    f.Place(c.before);
    f.board->MoveTileDirection(c.dir);
    EXPECT_EQ(f.Layout(), FormatSnapshot(ParseRows(c.after)));
    EXPECT_EQ(f.board->_moveCount, c.moveCount);
    if (c.moveCount == 0) {
        f.game.Step(1);
        for (auto* block : f.board->GetLendBlockList()) {
            EXPECT_FALSE(block->IsRoutineRunning("Transfer")) << "a move that moved nothing started a slide";
            EXPECT_FALSE(Tween::IsTweening(block->node()));
        }
    }
    f.game.RunFor(0.15);
    f.board->Respawn(1);
    EXPECT_TRUE(BoardIsSettled(*f.board));
}

INSTANTIATE_TEST_SUITE_P(Table, BoardMoves,
                         ::testing::Values(MoveCase{"FourEqualLeft",
                                                    Enums::Country::UK,
                                                    {". . . .", ". . . .", ". . . .", "1 1 1 1"},
                                                    Direction::Left,
                                                    {". . . .", ". . . .", ". . . .", "2 2 . ."},
                                                    4},
                                           MoveCase{"FourEqualRight",
                                                    Enums::Country::UK,
                                                    {". . . .", ". . . .", ". . . .", "1 1 1 1"},
                                                    Direction::Right,
                                                    {". . . .", ". . . .", ". . . .", ". . 2 2"},
                                                    4},
                                           MoveCase{"FourEqualUpper",
                                                    Enums::Country::UK,
                                                    {"3 . . .", "3 . . .", "3 . . .", "3 . . ."},
                                                    Direction::Upper,
                                                    {"4 . . .", "4 . . .", ". . . .", ". . . ."},
                                                    4},
                                           MoveCase{"MergedBlockDoesNotMergeAgain",
                                                    Enums::Country::UK,
                                                    {". . . .", ". . . .", "1 1 2 .", ". . . ."},
                                                    Direction::Left,
                                                    {". . . .", ". . . .", "2 2 . .", ". . . ."},
                                                    2},
                                           MoveCase{"SlideTwoStepsThenMerge",
                                                    Enums::Country::UK,
                                                    {". . . .", ". . . .", ". . . .", "2 . . 2"},
                                                    Direction::Left,
                                                    {". . . .", ". . . .", ". . . .", "3 . . ."},
                                                    3},
                                           MoveCase{"SlideDownWholeColumn",
                                                    Enums::Country::France,
                                                    {". 5 . .", ". . . .", ". . . .", ". . . ."},
                                                    Direction::Lower,
                                                    {". . . .", ". . . .", ". . . .", ". 5 . ."},
                                                    3},
                                           MoveCase{"LandmarksNeverMerge",
                                                    Enums::Country::UK,
                                                    {". . . .", ". . . .", ". . . .", "8 8 . ."},
                                                    Direction::Left,
                                                    {". . . .", ". . . .", ". . . .", "8 8 . ."},
                                                    0},
                                           MoveCase{"LandmarksSlideButDoNotMerge",
                                                    Enums::Country::UK,
                                                    {". . . .", ". . . .", ". . . .", "8 . 8 ."},
                                                    Direction::Right,
                                                    {". . . .", ". . . .", ". . . .", ". . 8 8"},
                                                    3},
                                           MoveCase{"BelowLandmarkStillMerges",
                                                    Enums::Country::Egypt,
                                                    {". . . .", ". . . .", ". . . .", "10 10 . ."},
                                                    Direction::Left,
                                                    {". . . .", ". . . .", ". . . .", "11 . . ."},
                                                    1},
                                           MoveCase{"NothingMoves",
                                                    Enums::Country::UK,
                                                    {"1 . . .", "2 . . .", "1 . . .", "2 3 . ."},
                                                    Direction::Left,
                                                    {"1 . . .", "2 . . .", "1 . . .", "2 3 . ."},
                                                    0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BoardStuck, FullBoardWithoutEqualNeighboursBelowTheLandmarkHasNoMove) {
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
        BoardFixture f;
        f.Place(c.rows);
        const bool any = f.board->CheckMovable(Direction::Upper) || f.board->CheckMovable(Direction::Left);
        EXPECT_EQ(any, c.movable) << FormatSnapshot(ParseRows(c.rows));
    }
}

TEST(BoardStuck, CheckMovableAsksOnlyTheAxisOfTheDirection) {
    BoardFixture f;
    f.Place({"1 2 1 2", "2 1 2 1", "1 2 1 2", "3 3 2 1"});  // the only pair lies in a row
    EXPECT_TRUE(f.board->CheckMovable(Direction::Left));
    EXPECT_TRUE(f.board->CheckMovable(Direction::Right));
    EXPECT_FALSE(f.board->CheckMovable(Direction::Upper));
    EXPECT_FALSE(f.board->CheckMovable(Direction::Lower));
    EXPECT_FALSE(f.board->CheckMovable(Direction::None));
}

TEST(BoardSounds, OneMoveAndOneMergeSoundPerTurnHoweverManyBlocksSlideOrMerge) {
    BoardFixture f;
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
    f.Place({". . . .", ". . . .", ". . . .", ". . 1 2"});
    ASSERT_TRUE(f.Turn(Direction::Left));
    f.game.RunFor(0.2);
    EXPECT_EQ(f.sounds["Sounds/SFX/move"], 1);
    EXPECT_EQ(f.sounds.count("Sounds/New_Sound/GAME_MATCH"), 0u);
}

namespace {

// The button states through the board's hook, and the buildings revealed by an encyclopedia
// without cards, which only logs what it was told.
struct FoundTierWatch {
    std::vector<int> buttonStates;
    Node& encyclopedia = Node::Create("BuildingInfoUI");
    FoundTierWatch() {
        BoardHooks::PlaySceneUIController::SetBuildingInfoButtonState.fn = [this](int t) {
            buttonStates.push_back(t);
        };
        encyclopedia.AddComponent<BuildingInfoController>();
    }
    std::vector<int> newBuildings() const {
        static constexpr std::string_view kLine = "BuildingInfoController FindNewBuilding : ";
        std::vector<int> tiers;
        for (const auto& line : Debug::Captured()) {
            if (line.text.rfind(kLine, 0) == 0) tiers.push_back(std::stoi(line.text.substr(kLine.size())));
        }
        return tiers;
    }
};

}  // namespace

TEST(BoardFoundTier, AMergeToANewTierRecordsItOnceAndSavesIt) {
    BoardFixture f(Enums::Country::France);
    FoundTierWatch watch;
    GameData::SetCountryFoundTier(Enums::Country::France, 3);
    f.Place({". . . .", ". . . .", "2 2 . .", "3 3 . ."});
    Debug::ClearCaptured();
    f.board->MoveTileDirection(Direction::Left);  // 2+2 -> 3 (known), 3+3 -> 4 (new)
    EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::France), 4);
    EXPECT_EQ(watch.buttonStates, std::vector<int>{4});
    EXPECT_EQ(watch.newBuildings(), std::vector<int>{3});  // the building of tier 4, counted from 0
    EXPECT_TRUE(f.game.LogHas("============= Save Data ============="));
    EXPECT_NE(f.game.PrefString(GameData::kGameDataKey), "");

    // The same tier again changes nothing and saves nothing.
    f.game.RunFor(0.15);
    f.board->Respawn(1);
    f.board->ClearAllRide();
    f.Place({". . . .", ". . . .", ". . . .", "3 3 . ."});
    Debug::ClearCaptured();
    f.board->MoveTileDirection(Direction::Left);
    EXPECT_EQ(watch.buttonStates.size(), 1u);
    EXPECT_TRUE(watch.newBuildings().empty());
    EXPECT_FALSE(f.game.LogHas("============= Save Data ============="));
}

TEST(BoardFoundTier, ASpawnAboveTheFoundTierRecordsItWithoutTheBuildingList) {
    BoardFixture f(Enums::Country::Japan);
    FoundTierWatch watch;
    GameData::SetCountryFoundTier(Enums::Country::Japan, 1);
    Debug::ClearCaptured();
    f.board->RandomConstructBlock(2);
    EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::Japan), 2);
    EXPECT_EQ(watch.buttonStates, std::vector<int>{2});
    EXPECT_TRUE(watch.newBuildings().empty());
    EXPECT_TRUE(f.game.LogHas("============= Save Data ============="));

    // A spawn on a full board places nothing and still records its tier.
    f.board->ClearAllRide();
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
    EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::UK_2), 5);
}

TEST(BoardLongGame, PoolAndGridStayConsistentAndMatchTheReferenceOverManyRandomGames) {
    BoardFixture f(Enums::Country::UK, {.seed = 7});
    f.board->RegenerateBoard();
    const int landmark = Constants::GetCountryLandmarkTier(Enums::Country::UK);
    int games = 1, turns = 0, merges = 0;
    while (turns < 1500) {
        const auto before = f.board->GetSnapshot();
        const auto dir = static_cast<Direction>(Random::Range(0, 4));
        int expectedMoves = 0;
        const auto expected = ReferenceMove(before, dir, landmark, expectedMoves);
        f.board->MoveTileDirection(dir);
        ASSERT_EQ(FormatSnapshot(f.board->GetSnapshot()), FormatSnapshot(expected))
            << "turn " << turns << " from " << FormatSnapshot(before);
        ASSERT_EQ(f.board->_moveCount, expectedMoves)
            << "turn " << turns << " from " << FormatSnapshot(before);
        const bool moved = f.board->_moveCount > 0;
        f.board->_moveCount = 0;
        f.game.RunFor(0.15);
        if (moved) {
            f.board->Respawn(Random::Range(0, 100) < 90 ? 1 : 2);
            ++turns;
            ASSERT_TRUE(BoardIsSettled(*f.board)) << "turn " << turns;
            ASSERT_EQ(GameData::GetPrevLastData(), f.board->GetSnapshot());
            ASSERT_LE(GameData::GetPrevDataCount(), 2);
            for (auto* b : f.board->GetLendBlockList()) merges += b->GetTier() > 2;
        } else if (!f.board->CheckMovable(Direction::Upper) && !f.board->CheckMovable(Direction::Left)) {
            GameData::ClearPrevData();
            f.board->RegenerateBoard();
            ++games;
            ASSERT_TRUE(BoardIsSettled(*f.board));
        }
    }
    f.game.RunFor(0.5);
    for (auto* b : f.board->GetLendBlockList()) EXPECT_EQ(b->GetShownTier(), b->GetTier());
    for (auto* b : f.board->GetBlockList()) EXPECT_EQ(b->GetShownTier(), 0);
    EXPECT_GT(games, 1);
    EXPECT_GT(merges, 0);
}
