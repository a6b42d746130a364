/*
 * Runs the treasure manager against a wall clock that the tests move by hand, inside a game
 * harness that runs the frames. The random choice of a treasure is sampled through static calls
 * with fixed seeds and needs no instance; the other tests work on an instance that Restart builds
 * from the stored progress. Two kinds of time are kept apart: clock.Advance moves the dates the
 * hunt is measured against, and Tick runs the frames in which the manager notices them. A test
 * that expects a hunt to run out or be replaced therefore advances first and ticks after.
 */
#include "treasure/TreasureManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/Constants.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/ui/Text.h"
#include "treasure/FakeWallClock.h"
#include "world/WorldMainUIController.h"

using namespace std::chrono_literals;

namespace {

class TreasureManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any test can create the manager, so every date it takes comes from the fake
        // clock.
        TreasureManager::SetClock(&clock);
        // An empty scene: no title flow, no world screen unless a test makes one.
        SceneManager::AddScene(9, "TreasureTestScene", [] {});
        SceneManager::LoadScene(9);
        game.Step();
        Constants::InitConstant();
    }
    void TearDown() override {
        // SetClock was given the address of a fixture member, so it is taken back before the
        // fixture dies; otherwise a later test would read a destroyed clock.
        TreasureManager::SetClock(nullptr);
    }

    // The manager as a new run of the app creates it from the stored progress.
    TreasureManager& Restart() {
        // The old node is destroyed and a frame is run before the new instance is asked for, so
        // that the manager is built again and reads the preferences afresh. References from an
        // earlier Restart are dead after this, so copy what you still need from them first.
        if (TreasureManager::_instance) {
            Node::Destroy(TreasureManager::_instance->node());
            game.Step();
        }
        return TreasureManager::GetSharedInstance();
    }

    // Frames of game time; the manager checks its clocks once a second.
    void Tick(double seconds = 2.2) { game.RunFor(seconds); }

    GameHarness game;
    FakeWallClock clock;
};

// Nothing is found in this record: country 1 still misses all five kinds of collectible. Tests
// mark single finds themselves.
PlayerStatistics Progress() { return PlayerStatistics(); }

}  // namespace

TEST_F(TreasureManagerTest, CountryAndTierFollowTheJourney) {
    struct Case {
        int clear;
        std::set<int> countries;
    };
    const Case cases[] = {
        {-1, {1}}, {0, {1}}, {1, {1}}, {3, {1, 2, 3}}, {6, {1, 2, 3, 4, 5, 6}}, {7, {1, 2, 3, 4, 5, 6, 7}},
    };
    Random::InitState(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        std::map<int, std::set<int>> tiers;
        // If the draws spread evenly, 600 of them over seven countries and at most five tiers give
        // about 17 for each pair, enough to meet both ends of every tier range.
        for (int i = 0; i < 600; ++i) {
            const auto choice = TreasureManager::ChooseTreasure(c.clear, Progress());
            seen.insert(choice.countryIndex);
            tiers[choice.countryIndex].insert(choice.tierIndex);
        }
        EXPECT_EQ(seen, c.countries) << "clear " << c.clear;
        for (const auto& [country, drawn] : tiers) {
            // The range ends at the country's landmark tier but never above 12: a landmark tier of
            // 10 gives 8 to 10, one of 14 gives 8 to 12. The sets are ordered, so begin and rbegin
            // are the lowest and highest tier drawn.
            const int top = std::min(12, Constants::GetCountryLandmarkTier(country));
            EXPECT_EQ(*drawn.begin(), 8) << "country " << country;
            EXPECT_EQ(*drawn.rbegin(), top) << "country " << country;
        }
    }
}

TEST_F(TreasureManagerTest, CollectibleChanceGrowsWithTheTier) {
    Random::InitState(12345);
    std::map<int, std::pair<int, int>> byTier;  // tier -> (collectibles, draws)
    for (int i = 0; i < 20000; ++i) {
        const auto choice = TreasureManager::ChooseTreasure(7, Progress());
        // A tier met for the first time starts at (0, 0), and the names are references, so the
        // counts go straight into the map.
        auto& [collectibles, draws] = byTier[choice.tierIndex];
        collectibles += choice.isCollection ? 1 : 0;
        ++draws;
    }
    const double tier8 = static_cast<double>(byTier[8].first) / byTier[8].second;
    const double tier12 = static_cast<double>(byTier[12].first) / byTier[12].second;
    // The fixed seed makes these shares repeat exactly. A change in the number or order of random
    // calls in the choice shifts them, which the margins are there to absorb.
    EXPECT_NEAR(tier8, 0.10, 0.02);
    EXPECT_NEAR(tier12, 0.50, 0.03);
}

TEST_F(TreasureManagerTest, ItemBundlesFollowTheRewardList) {
    Random::InitState(3);
    PlayerStatistics found = Progress();
    // The dress list is shifted by one against the others: country 1 has its dress at 2 and its
    // other finds at 1, just as the UK's dress is at 1.
    found._musicFoundList[1] = found._dressFoundList[2] = found._foodFoundList[1] = 1;
    found._artFoundList[1] = found._souvenirFoundList[1] = 1;
    std::map<std::pair<Enums::ItemType, int>, int> bundles;
    for (int i = 0; i < 3000; ++i) {
        const auto choice = TreasureManager::ChooseTreasure(1, found);
        ASSERT_FALSE(choice.isCollection) << "France has nothing left to find";
        // Item and amount form the key together, so the same item in two amounts counts as two
        // bundles.
        ++bundles[{choice.rewardItem, choice.rewardItemCount}];
    }
    EXPECT_EQ(bundles.size(), 7u);
    const std::pair<Enums::ItemType, int> twoWands{Enums::ItemType::TierUp, 2};
    // A quarter of 3000 is 750 draws, give or take 90.
    EXPECT_NEAR(bundles[twoWands] / 3000.0, 0.25, 0.03);
}

TEST_F(TreasureManagerTest, TheReturnToTheUkSharesTheUksCollectiblesAndHasNoDress) {
    PlayerStatistics progress = Progress();
    EXPECT_EQ(TreasureManager::MissingCollectionKinds(7, progress), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(TreasureManager::MissingCollectionKinds(1, progress), (std::vector<int>{1, 2, 3, 4, 5}));
    // Country 7 reads index 0, the UK's own entries. Music and food take kinds 1 and 3 off the
    // list, art and souvenir take 4 and 5; kind 2 is the dress.
    progress._musicFoundList[0] = progress._foodFoundList[0] = 1;
    EXPECT_EQ(TreasureManager::MissingCollectionKinds(7, progress), (std::vector<int>{4, 5}));
    progress._artFoundList[0] = progress._souvenirFoundList[0] = 1;
    EXPECT_TRUE(TreasureManager::MissingCollectionKinds(7, progress).empty()) << "the UK's dress does not count";

    Random::InitState(99);
    std::set<int> kinds;
    const PlayerStatistics fresh = Progress();
    // With an even spread only about 1140 of the 8000 draws fall on country 7, and only some of
    // those are collectibles, hence the large number.
    for (int i = 0; i < 8000; ++i) {
        const auto choice = TreasureManager::ChooseTreasure(7, fresh);
        if (choice.countryIndex == 7 && choice.isCollection) kinds.insert(choice.rewardCollectionType);
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 3, 4, 5}));
}

TEST_F(TreasureManagerTest, ANewTreasureIsStoredAtOnce) {
    GameData::SetClearCountry(1);
    TreasureManager& treasure = Restart();
    treasure.InitTreasureManager();
    EXPECT_TRUE(treasure.IsLive());
    EXPECT_EQ(treasure.GetSelectedCountry(), 1);
    EXPECT_EQ(game.PrefInt("Treasure"), 1);
    EXPECT_EQ(game.PrefInt("TreasureCountry"), 1);
    EXPECT_EQ(game.PrefInt("TreasureTier"), treasure.GetSelectedTier());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(game.PrefInt("TreasureClear", -1), 0);
    EXPECT_EQ(game.PrefString("StartTime"), GameData::FormatDate(clock.Now()));
    EXPECT_EQ(treasure.GetEndDateTime() - treasure.GetStartDateTime(), 30min);
    EXPECT_TRUE(game.LogHas("TreasureManager InitTreasureManager"));
    // The tier is random, so the line is matched only up to it.
    EXPECT_TRUE(game.LogHas("Choose country : 1 Tier : ", true));

    // The tutorial's treasure replaces the live one and leaves nothing to chance: UK, tier 5, kind
    // 2.
    treasure.TutorialInitTreasureManager();
    EXPECT_EQ(treasure.GetSelectedCountry(), 0);
    EXPECT_EQ(treasure.GetSelectedTier(), 5);
    EXPECT_TRUE(treasure.GetIsCollection());
    EXPECT_EQ(treasure.GetRewardCollectionType(), 2);
    EXPECT_EQ(GameData::GetTreasureRewardCollection(), 2);
}

TEST_F(TreasureManagerTest, TheCountdownReadsMinutesAndSecondsLeft) {
    TreasureManager& treasure = Restart();
    treasure.InitTreasureManager();
    EXPECT_EQ(treasure.GetLeftTimeText(), "30:00");
    // 30:00 less 20:55 leaves 9:05, and both parts are padded to two digits.
    clock.Advance(20min + 55s);
    EXPECT_EQ(treasure.GetLeftTimeText(), "09:05");
    clock.Advance(9min);
    Text label;
    treasure.GetLeftTime(&label);
    EXPECT_EQ(label.text, "00:05");
    EXPECT_EQ(treasure.GetDelayedTime(), 29 * 60 + 55);
    // Now 1:29:55 has passed, but only the minute and second parts are read, so the result stays
    // 1795.
    clock.Advance(1h);
    EXPECT_EQ(treasure.GetDelayedTime(), 29 * 60 + 55) << "hours are not counted";
}

TEST_F(TreasureManagerTest, AClaimWaitsFiveMinutesBeforeTheNext) {
    TreasureManager& treasure = Restart();
    treasure.InitTreasureManager();
    treasure.ClearTreasure();
    EXPECT_TRUE(treasure.GetIsClear());
    EXPECT_EQ(game.PrefInt("TreasureClear"), 1);
    // What is stored is the moment the pause ends, not the moment of the claim.
    EXPECT_EQ(game.PrefString("TreasureClearDateTime"), GameData::FormatDate(clock.Now() + 5min));
}

TEST_F(TreasureManagerTest, ATreasureThatRanOutOnTheBoardIsReplacedOnlyOnTheWorldScreen) {
    TreasureManager& treasure = Restart();
    treasure.InitTreasureManager();
    Tick();
    EXPECT_TRUE(treasure.IsLive());
    clock.Advance(30min + 1s);
    Tick();
    EXPECT_TRUE(treasure.GetIsClear()) << "ran out";
    // The pause counts from the moment the manager notices the end, here one second after the 30
    // minutes were over.
    EXPECT_EQ(treasure.GetClearDelayDateTime(), clock.Now() + 5min);

    clock.Advance(5min + 1s);
    Tick(3);
    EXPECT_TRUE(treasure.GetIsClear()) << "still on the board: no new treasure";

    Node::Create("WorldScreen").AddComponent<WorldMainUIController>();
    Tick();
    EXPECT_TRUE(treasure.IsLive()) << "back on the world screen after the pause";
    EXPECT_EQ(treasure.GetStartDateTime(), clock.Now());
}

TEST_F(TreasureManagerTest, TheTutorialSwitchesTheHuntOffThroughTheStoredFlag) {
    Node::Create("WorldScreen").AddComponent<WorldMainUIController>();
    TreasureManager& treasure = Restart();
    treasure.InitTreasureManager();
    // The flag is changed behind the manager's back, yet both getters follow at once, without a
    // Tick.
    GameData::SetIsTreasure(false);
    EXPECT_FALSE(treasure.GetIsTreasure());
    EXPECT_FALSE(treasure.IsLive());
    clock.Advance(40min);
    Tick();
    EXPECT_FALSE(treasure.GetIsClear()) << "no clock runs while the hunt is off";
    treasure.TutorialInitTreasureManager();
    EXPECT_TRUE(treasure.IsLive());
    EXPECT_EQ(treasure.GetSelectedTier(), 5);
}

TEST_F(TreasureManagerTest, TheWorldScreenAloneDoesNotShortenThePause) {
    Node::Create("WorldScreen").AddComponent<WorldMainUIController>();
    TreasureManager& treasure = Restart();
    treasure.InitTreasureManager();
    treasure.ClearTreasure();
    // One second short of the pause; the next advance makes it 5:01.
    clock.Advance(4min + 59s);
    Tick();
    EXPECT_TRUE(treasure.GetIsClear());
    clock.Advance(2s);
    Tick();
    EXPECT_TRUE(treasure.IsLive());
}

TEST_F(TreasureManagerTest, ARestartRestoresTheHuntFromThePreferences) {
    GameData::SetClearCountry(7);
    Random::InitState(5);
    TreasureManager& first = Restart();
    first.InitTreasureManager();
    // Copied by value, because the next Restart destroys the manager that first refers to.
    const int country = first.GetSelectedCountry(), tier = first.GetSelectedTier();
    const bool collection = first.GetIsCollection();
    const int kind = first.GetRewardCollectionType(), count = first.GetRewardItemCount();
    const auto item = first.GetRewardItem();
    clock.Advance(10min);

    const int hidden = game.LogIndex("TreasureManager InitTreasureManager");
    TreasureManager& again = Restart();
    // The log outlives the restart, so the search begins just past the first entry; -1 means that
    // no second treasure was hidden.
    EXPECT_EQ(game.LogIndex("TreasureManager InitTreasureManager", hidden + 1), -1) << "restored, not hidden anew";
    EXPECT_TRUE(again.IsLive());
    EXPECT_EQ(again.GetSelectedCountry(), country);
    EXPECT_EQ(again.GetSelectedTier(), tier);
    EXPECT_EQ(again.GetIsCollection(), collection);
    if (collection) {
        EXPECT_EQ(again.GetRewardCollectionType(), kind);
    } else {
        EXPECT_EQ(again.GetRewardItem(), item);
        EXPECT_EQ(again.GetRewardItemCount(), count);
    }
    EXPECT_EQ(again.GetLeftTimeText(), "20:00");

    again.ClearTreasure();
    TreasureManager& third = Restart();
    EXPECT_TRUE(third.GetIsClear());
    EXPECT_EQ(third.GetClearDelayDateTime(), clock.Now() + 5min);
}

TEST_F(TreasureManagerTest, WhatTheFirstStartOfARunDoes) {
    struct Case {
        bool huntFlag, startTime, tutorialDone, expectHunt;
    };
    const Case cases[] = {
        {false, false, false, false},  // waits for the tutorial
        {false, false, true, true},    // tutorial done: a first treasure
        {true, false, false, true},    // flag without a time: a new treasure
    };
    for (const Case& c : cases) {
        GameData::SetIsTreasure(c.huntFlag);
        // The case before may have stored a start time with its new treasure, so the key has to go
        // before the manager is created again.
        if (!c.startTime) Preferences::DeleteKey("StartTime");
        GameData::SetIsTreasureTutorialClear(c.tutorialDone);
        TreasureManager& treasure = Restart();
        EXPECT_EQ(treasure.GetIsTreasure(), c.expectHunt) << c.huntFlag << c.startTime << c.tutorialDone;
        EXPECT_EQ(treasure.IsLive(), c.expectHunt);
    }
}

TEST_F(TreasureManagerTest, AnUnreadableStoredTimeReadsAsNow) {
    TreasureManager& treasure = Restart();
    treasure.InitTreasureManager();
    Preferences::SetString("StartTime", "soon");
    TreasureManager& again = Restart();
    // Taking now as the start puts the end 30 minutes ahead, so the hunt lives on.
    EXPECT_TRUE(again.IsLive());
    EXPECT_TRUE(game.LogHas("StartTime holds no date", true));
}
