/*
 * Checks the progress record, the undo snapshots and the small flags that GameData keeps, against
 * a new preferences database in a temporary folder for each test. GameData holds the record and
 * the snapshots in memory that outlives a test, so many tests begin by loading, resetting or
 * clearing them. Record and snapshots reach the database when a call saves them, while flags,
 * dates and treasure rewards are written as they are set. A restart is played by closing and
 * reopening the database and loading again. Some tests also decode the stored text directly, which
 * checks storage apart from memory.
 */
#include <gtest/gtest.h>

#include "harness/TempFolder.h"
#include "harness/TestBlobs.h"

#include <fstream>

#include "data/Constants.h"
#include "data/GameData.h"
#include "platform/Base64.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"

namespace {

class GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Preferences::Open(_dir / "prefs.sqlite3"));
        Debug::SetCapture(true);
        Debug::ClearCaptured();
    }
    void TearDown() override {
        // The database is closed before its folder goes away, as the fixture's members are
        // destroyed only after TearDown.
        Preferences::Close();
        Debug::SetCapture(false);
    }
    // Plays a new start of the game on the same database. The log is cleared before LoadData, so
    // messages found afterwards belong to this load. An assertion that fails in here leaves only
    // this helper, not the test.
    void Restart() {
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(_dir / "prefs.sqlite3"));
        Debug::ClearCaptured();
        GameData::SetClearCountry(Enums::Country::USA);  // memory from the last run must not matter
        GameData::LoadData();
    }
    static std::vector<std::uint8_t> Bytes(const PlayerStatistics& record) {
        return GameData::ObjectToByteArray(record);
    }

    TempFolder _dir{"rovaro-gamedata"};
};

// The item counts are read from GameData and not from s, so the check makes sense only when s is
// GameData's current record.
void ExpectNewPlayer(const PlayerStatistics& s) {
    EXPECT_EQ(s._selectedCountry, Enums::Country::UK);
    EXPECT_EQ(s._clearCountry, Enums::Country::None);
    EXPECT_EQ(s._countryFoundTier, std::vector<int>(8, 0));
    EXPECT_EQ(s._dressFoundList, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s._selectedDressIndex, 0);
    for (auto type : {Enums::ItemType::ClearLowTier, Enums::ItemType::TierUp, Enums::ItemType::StartBoost}) {
        EXPECT_EQ(GameData::GetItemCount(type), 3);
    }
    ASSERT_EQ(s._quizList.size(), 8u);
    EXPECT_EQ(s._quizList[7].size(), 16u);
    EXPECT_EQ(s._quizList[7][9], 1);
    EXPECT_EQ(s._quizList[7][10], 0);
}

}  // namespace

TEST_F(GameDataTest, FirstStartIsANewPlayerAndWritesNothing) {
    GameData::LoadData();
    EXPECT_TRUE(Debug::HasCaptured("GameData LoadData"));
    EXPECT_TRUE(Debug::HasCaptured("No Data"));
    EXPECT_TRUE(GameData::IsDataLoaded());
    ExpectNewPlayer(GameData::GetPlayerStatistics());
    EXPECT_TRUE(Preferences::Keys().empty());
}

TEST_F(GameDataTest, SavedProgressLoadsBackAfterARestart) {
    GameData::LoadData();
    GameData::SetSelectedCountry(3);
    GameData::SetClearCountry(Enums::Country::Egypt);
    GameData::SetCountryFoundTier(Enums::Country::India, 9);
    GameData::SetSeletedDress(2);
    GameData::SetFound(Enums::CollectionRewardType::Food, 4);
    GameData::SaveData(false);
    EXPECT_TRUE(Debug::HasCaptured("============= Save Data ============="));
    const PlayerStatistics saved = GameData::GetPlayerStatistics();
    Restart();
    // Restart cleared the log, so this speaks of the second load alone; the first one did find no
    // data.
    EXPECT_FALSE(Debug::HasCaptured("No Data"));
    EXPECT_EQ(GameData::GetPlayerStatistics(), saved);
    EXPECT_EQ(GameData::GetSelectedCountry(), Enums::Country::India);
    EXPECT_EQ(GameData::GetClearCountryIndex(), 2);
}

TEST_F(GameDataTest, AnOlderRecordWithSevenFoundTiersGrowsToEight) {
    Preferences::SetString("GameData", MonoBlobs("journey")[0]);  // written by BinaryFormatter
    GameData::LoadData();
    // The seven stored tiers keep their places and one 0 is added for the eighth country.
    EXPECT_EQ(GameData::GetPlayerStatistics()._countryFoundTier, (std::vector<int>{8, 10, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GameData::GetSelectedCountry(), Enums::Country::Egypt);
    // A negative count is loaded as it was stored, not raised to zero.
    EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::StartBoost), -2);
    // Shorter found lists get a new player's entries, so no screen reads past their end.
    EXPECT_EQ(GameData::GetPlayerStatistics()._musicFoundList, (std::vector<int>{1, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(GameData::GetPlayerStatistics()._artFoundList, std::vector<int>(8, 0));
    EXPECT_EQ(GameData::GetPlayerStatistics()._dressFoundList.size(), 9u);
}

TEST_F(GameDataTest, UkFoundTierAlsoSetsTheReturnToTheUk) {
    GameData::ResetData();
    // Setting entry 0 to 5 also sets entry 7 to 5. It doesn't work the other way: setting UK_2 to
    // 9 leaves entry 0 at 5. With France at entry 1 set to 4, the list ends as 5, 4, five zeros
    // and 9.
    GameData::SetCountryFoundTier(0, 5);
    EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::UK_2), 5);
    GameData::SetCountryFoundTier(Enums::Country::UK_2, 9);
    EXPECT_EQ(GameData::GetCountryFoundTier(0), 5);
    EXPECT_EQ(GameData::GetCountryFoundTier(7), 9);
    GameData::SetCountryFoundTier(Enums::Country::France, 4);
    EXPECT_EQ(GameData::GetPlayerStatistics()._countryFoundTier, (std::vector<int>{5, 4, 0, 0, 0, 0, 0, 9}));
}

TEST_F(GameDataTest, ItemsCountAndEveryChangeSaves) {
    GameData::ResetData();
    // Undo isn't counted: adding 5 leaves its count at 1 and the record equal to a new one, yet
    // the call still saves.
    GameData::GetItem(Enums::ItemType::Undo, 5);
    EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::Undo), 1);
    EXPECT_TRUE(Preferences::HasKey("GameData"));  // saved although nothing changed
    PlayerStatistics stored;
    std::string error;
    ASSERT_TRUE(GameData::DecodeRecord(Preferences::GetString("GameData"), stored, error)) << error;
    EXPECT_EQ(stored, PlayerStatistics());

    GameData::GetItem(Enums::ItemType::TierUp, 2);
    GameData::UseItem(Enums::ItemType::ClearLowTier, 4);
    GameData::UseItem(Enums::ItemType::StartBoost, 1);
    // Each of the three starts at 3: 3 + 2 = 5, 3 - 4 = -1 and 3 - 1 = 2. UseItem has no floor at
    // zero, so checking the count is up to its caller.
    EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::TierUp), 5);
    EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::ClearLowTier), -1);
    EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::StartBoost), 2);
    ASSERT_TRUE(GameData::DecodeRecord(Preferences::GetString("GameData"), stored, error)) << error;
    EXPECT_EQ(stored._magicStickItemCount, 5);
    EXPECT_EQ(stored._clearLowTierItemCount, -1);
}

TEST_F(GameDataTest, TreasureRewardKeysExcludeEachOther) {
    EXPECT_EQ(GameData::GetTreasureRewardCollection(), 1);
    GameData::SetTreasureRewardCollectionType(4);
    EXPECT_EQ(GameData::GetTreasureRewardCollection(), 4);
    GameData::SetTreasureRewardItemType(Enums::ItemType::TierUp, 3);
    // 1 is also the default for a missing key, so the getter alone can't tell the two apart; the
    // HasKey check shows that the collection was removed.
    EXPECT_EQ(GameData::GetTreasureRewardCollection(), 1);
    EXPECT_FALSE(Preferences::HasKey("TreasureRewardCollection"));
    EXPECT_EQ(GameData::GetTreasureRewardItemType().GetItemType(), Enums::ItemType::TierUp);
    EXPECT_EQ(GameData::GetTreasureRewardItemType().GetItemCount(), 3);
    GameData::SetTreasureRewardCollectionType(2);
    EXPECT_FALSE(Preferences::HasKey("TreasureRewardItemType"));
    EXPECT_FALSE(Preferences::HasKey("TreasureRewardItemCount"));
    EXPECT_EQ(GameData::GetTreasureRewardItemType().GetItemCount(), 0);
}

TEST_F(GameDataTest, FlagsHaveTheirDefaultsAndWriteAtOnce) {
    EXPECT_TRUE(GameData::GetIsHaptick());
    GameData::SetIsHaptick(false);
    EXPECT_FALSE(GameData::GetIsHaptick());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Preferences::GetInt("IsHaptick", -1), 0);
    GameData::SetIsTermAgree(true);
    EXPECT_EQ(Preferences::GetInt("IsTermAgree"), 1);
    GameData::SetLogInType(Enums::LogInType::Guest);
    GameData::SetUserId("player-1");
    GameData::SetCutSceneCount(3);
    // No SaveData comes before this, so whatever survives the restart was written by its own
    // setter.
    Restart();
    EXPECT_TRUE(GameData::GetIsTermAgree());
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::Guest);
    EXPECT_EQ(GameData::GetUserId(), "player-1");
    EXPECT_EQ(GameData::GetCutSceneCount(), 3);
    EXPECT_FALSE(GameData::GetIsClearAction());
    EXPECT_EQ(GameData::GetTreasureCountry(), 0);
}

TEST_F(GameDataTest, DatesDefaultToNowOrADayAgoAndReadBackToTheSecond) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // The getters read the clock later than now was taken, so defaults are compared within 5
    // seconds.
    auto near = [](system_clock::time_point a, system_clock::time_point b) {
        return abs(duration_cast<seconds>(a - b).count()) <= 5;
    };
    EXPECT_TRUE(near(GameData::GetFreeGiftTime(), now - hours(24)));
    EXPECT_TRUE(near(GameData::GetStartDateTime(), now));
    EXPECT_TRUE(near(GameData::GetTreasureClearDateTime(), now));
    // Reading the default above didn't store it: there is still no start date.
    EXPECT_FALSE(GameData::IsStartDateTime());
    EXPECT_EQ(GameData::GetPhotoDate(Enums::Country::UK_2), "");

    // Cut to whole seconds, because that is all the stored text keeps; otherwise the exact
    // comparison below would fail.
    const auto when = time_point_cast<seconds>(now) - days(40);
    GameData::SetStartDateTime(when + milliseconds(700));  // the fraction is not kept
    EXPECT_TRUE(GameData::IsStartDateTime());
    EXPECT_EQ(GameData::GetStartDateTime(), when);
    GameData::SetPhotoDate(Enums::Country::UK_2, when);
    const std::string text = Preferences::GetString("Photo_UK_2");
    EXPECT_EQ(GameData::GetPhotoDate(Enums::Country::UK_2), text);
    ASSERT_EQ(text.size(), 26u);  // "yyyy-MM-dd HH:mm:ss +hh:mm"
    const std::time_t t = system_clock::to_time_t(when);
    std::tm local{};
    // The expected date is worked out in local time, as in the stored text. Near midnight the UTC
    // date can differ from it.
    localtime_r(&t, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    EXPECT_EQ(text.substr(0, 10), date);

    // These break the format in different ways: a day or month that doesn't exist, a month of one
    // digit, a T in place of the space, an hour of 24, or no date at all. All count as missing, so
    // the getter falls back to a day ago.
    for (const char* bad : {"2026-02-31 10:00:00", "2026-1-01 10:00:00", "2026-01-01T10:00:00", "",
                            "yesterday", "2026-13-01 10:00:00", "2026-01-01 24:00:00"}) {
        Preferences::SetString("FreeGiftTime", bad);
        EXPECT_TRUE(near(GameData::GetFreeGiftTime(), now - hours(24))) << bad;
    }
}

TEST_F(GameDataTest, OverwriteOfACompletedJourneySetsEveryLandmarkAndTheEnding) {
    GameData::ResetData();
    PlayerStatistics restored;
    restored._clearCountry = Enums::Country::UK_2;
    restored._countryFoundTier = {8, 10, 3, 0, 0, 0, 0};  // seven entries, not all at the landmark
    restored._dressFoundList = {1, 1, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GameData::OverwriteData(Bytes(restored)));
    // Entries 0 and 1 keep 8 and 10. Entry 2 rises from 3 to 11, entries 3 to 6 go from 0 to 12,
    // 13, 14 and 15, and the missing eighth is added as 16.
    EXPECT_EQ(GameData::GetPlayerStatistics()._countryFoundTier, (std::vector<int>{8, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(GameData::GetCutSceneCount(), 4);
    EXPECT_TRUE(GameData::GetIsFirstPlay());
    EXPECT_TRUE(GameData::GetIsPlayTutorialClear());
    EXPECT_TRUE(GameData::GetIsTreasureTutorialClear());
    PlayerStatistics stored;
    std::string error;
    ASSERT_TRUE(GameData::DecodeRecord(Preferences::GetString("GameData"), stored, error)) << error;
    // What is saved is the completed record from memory, not the bytes that came in.
    EXPECT_EQ(stored, GameData::GetPlayerStatistics());
}

TEST_F(GameDataTest, OverwriteSetsTheStoryStepByProgress) {
    struct Case {
        Enums::Country clear;
        int egyptTier;
        int dress1;
        int cutScene;
        bool firstPlay;
        bool treasureTutorial;
    };
    // The step depends on the clear country first: None gives 0 even with an Egypt tier of 5,
    // while UK and France give 1. Egypt gives 1 when its own tier is 0, and 3 when it is 2. The
    // treasure tutorial counts as done only in the case where dress 1 is found.
    for (const Case c :
         {Case{Enums::Country::None, 5, 0, 0, false, false}, Case{Enums::Country::UK, 0, 0, 1, true, false},
          Case{Enums::Country::France, 4, 1, 1, true, true},
          Case{Enums::Country::Egypt, 0, 0, 1, true, false},
          Case{Enums::Country::Egypt, 2, 0, 3, true, false}}) {
        // Without the reset, a first-play or tutorial flag set by one case would still be set in
        // the next.
        GameData::ResetData();
        PlayerStatistics restored;
        restored._clearCountry = c.clear;
        restored._countryFoundTier[2] = c.egyptTier;
        restored._dressFoundList[1] = c.dress1;
        ASSERT_TRUE(GameData::OverwriteData(Bytes(restored)));
        const int clear = static_cast<int>(c.clear);
        EXPECT_EQ(GameData::GetCutSceneCount(), c.cutScene) << "clear " << clear;
        EXPECT_EQ(GameData::GetIsFirstPlay(), c.firstPlay) << "clear " << clear;
        EXPECT_EQ(GameData::GetIsTreasureTutorialClear(), c.treasureTutorial) << "clear " << clear;
        EXPECT_EQ(GameData::GetCountryFoundTier(2), c.egyptTier);
    }
}

TEST_F(GameDataTest, UnreadableBlobsLoseNothing) {
    GameData::ResetData();
    // Moves the record away from a new player's, so a reset caused by the bad download would show.
    GameData::GetItem(Enums::ItemType::TierUp, 10);
    const PlayerStatistics before = GameData::GetPlayerStatistics();

    // A bad download keeps the device's progress and is itself kept.
    const std::vector<std::uint8_t> garbage = {0, 1, 2, 3, 250};
    EXPECT_FALSE(GameData::OverwriteData(garbage));
    EXPECT_EQ(GameData::GetPlayerStatistics(), before);
    EXPECT_EQ(Preferences::GetString("GameData.restore.corrupt"), Base64::Encode(garbage));

    // A bad stored blob: a new record for this run, the text kept before any save can replace it.
    const std::string stored[] = {"not Base64 at all", MonoBlobs("new")[1] /* a PrevData */, "AAEAAAD/////"};
    for (const auto& text : stored) {
        // Each unreadable text goes to the next free key, so earlier ones aren't overwritten:
        // first "GameData.corrupt", then the same name with ".2" and ".3".
        Preferences::SetString("GameData", text);
        GameData::LoadData();
    }
    EXPECT_TRUE(Debug::HasCaptured("GameData: GameData cannot be read", true));
    EXPECT_TRUE(Debug::HasCaptured("No Data"));
    ExpectNewPlayer(GameData::GetPlayerStatistics());
    EXPECT_EQ(Preferences::GetString("GameData.corrupt"), stored[0]);
    EXPECT_EQ(Preferences::GetString("GameData.corrupt.2"), stored[1]);
    EXPECT_EQ(Preferences::GetString("GameData.corrupt.3"), stored[2]);
    GameData::LoadData();  // the same text again takes no new key
    EXPECT_FALSE(Preferences::HasKey("GameData.corrupt.4"));
    GameData::SaveData(false);
    EXPECT_EQ(Preferences::GetString("GameData.corrupt"), stored[0]);

    Preferences::SetString("PrevData", "@@@@");
    GameData::LoadPrevData();
    EXPECT_EQ(GameData::GetPrevDataCount(), 0);
    EXPECT_EQ(Preferences::GetString("PrevData.corrupt"), "@@@@");
}

TEST_F(GameDataTest, ResetThenRestartIsAFirstStartThatForgetsLanguageAndMute) {
    GameData::LoadData();
    GameData::SetClearCountry(Enums::Country::China);
    GameData::SaveData(false);
    GameData::SetIsFirstPlay(true);
    Preferences::SetInt("LocalizationIndex", 3);
    Preferences::SetInt("IsBgmMute", 1);
    Preferences::SetInt("IsSfxMute", 1);
    GameData::AddPrevData(std::vector<int>(16, 1));
    GameData::SavePrevData();

    GameData::ResetData();
    EXPECT_TRUE(Preferences::Keys().empty());
    ExpectNewPlayer(GameData::GetPlayerStatistics());
    EXPECT_EQ(GameData::GetPrevDataCount(), 0);
    // Restart puts a clear country into memory before it loads, so the checks below would fail if
    // a load that finds nothing left the record alone.
    Restart();
    EXPECT_TRUE(Debug::HasCaptured("No Data"));
    ExpectNewPlayer(GameData::GetPlayerStatistics());
    GameData::LoadPrevData();
    EXPECT_TRUE(Debug::HasCaptured("No Prev Data"));
    EXPECT_FALSE(GameData::GetIsFirstPlay());
    EXPECT_FALSE(Preferences::HasKey("LocalizationIndex"));
    EXPECT_FALSE(Preferences::HasKey("IsBgmMute"));
}

TEST_F(GameDataTest, UndoSnapshotsKeepTheirOrderAndStoreOnlyWhenAsked) {
    GameData::LoadPrevData();
    EXPECT_TRUE(Debug::HasCaptured("No Prev Data"));
    // The list is now 1, 2, 3: the last is 3, and undo takes the one before it, 2. Dropping the
    // oldest leaves 2, 3, so undo still gives 2.
    for (int i = 1; i <= 3; ++i) GameData::AddPrevData(std::vector<int>(16, i));
    EXPECT_FALSE(Preferences::HasKey("PrevData"));
    EXPECT_EQ(GameData::GetPrevDataCount(), 3);
    EXPECT_EQ(GameData::GetPrevLastData()[0], 3);
    EXPECT_EQ(GameData::GetPrevUndoData()[0], 2);
    GameData::RemovePrevFirstData();
    EXPECT_EQ(GameData::GetPrevUndoData()[0], 2);
    GameData::SavePrevData();
    // Comes after the save, so it changes memory only. The load below brings both stored snapshots
    // back in place of the one left in memory.
    GameData::RemovePrevLastData();
    EXPECT_EQ(GameData::GetPrevDataCount(), 1);

    Debug::ClearCaptured();
    GameData::LoadPrevData();
    EXPECT_TRUE(Debug::HasCaptured("Prev Data Exist"));
    EXPECT_EQ(GameData::GetPrevDataRecord()._prevRideIndexList,
              (std::vector<std::vector<int>>{std::vector<int>(16, 2), std::vector<int>(16, 3)}));
    GameData::ClearPrevData();
    EXPECT_TRUE(Debug::HasCaptured("ClearPrevData"));
    GameData::LoadPrevData();
    // The load finds no snapshots, so ClearPrevData emptied the stored list as well as the one in
    // memory.
    EXPECT_EQ(GameData::GetPrevDataCount(), 0);
    EXPECT_TRUE(GameData::GetPrevLastData().empty());  // a caller error, logged, not a crash
}

// A turn adds a snapshot and drops the oldest, a new game clears them all; the storage the drops
// leave is reused, and must never show through in a later snapshot of another size.
TEST_F(GameDataTest, SnapshotsAddedAfterDropsHoldOnlyTheirOwnTiers) {
    // Longer than the later snapshots: if one of 16 entries reused this storage without cutting
    // it, four 9s would remain at its end.
    const std::vector<int> longer(20, 9);
    GameData::AddPrevData(longer);
    for (int turn = 1; turn <= 6; ++turn) {
        const std::vector<int> snapshot(16, turn);
        GameData::AddPrevData(std::span<const int>(snapshot));
        // Starting from an empty list, turn 2 makes three snapshots and drops the long one. From
        // then on two remain after each turn, so turn 6 ends with 5 and 6.
        if (GameData::GetPrevDataCount() > 2) GameData::RemovePrevFirstData();
        ASSERT_EQ(GameData::GetPrevLastData(), snapshot) << "turn " << turn;
    }
    EXPECT_EQ(GameData::GetPrevUndoData(), std::vector<int>(16, 5));
    GameData::ClearPrevData();
    GameData::AddPrevData(std::span<const int>());
    GameData::AddPrevData(std::vector<int>{1, 2, 3});
    EXPECT_EQ(GameData::GetPrevDataRecord()._prevRideIndexList,
              (std::vector<std::vector<int>>{std::vector<int>{}, std::vector<int>{1, 2, 3}}));
    GameData::RemovePrevLastData();
    GameData::AddPrevData(std::vector<int>(16, 7));
    EXPECT_EQ(GameData::GetPrevLastData(), std::vector<int>(16, 7));
    EXPECT_EQ(GameData::GetPrevDataCount(), 2);
}

// A turn's add with a limit turns a full list over in place; it must give the list an add and
// one drop of the oldest would, whatever the sizes of the snapshot it overwrites.
TEST_F(GameDataTest, AddingWithALimitKeepsTheNewestAsAnAddAndOneDropWould) {
    using Lists = std::vector<std::vector<int>>;
    const std::vector<int> a(20, 1), b(16, 2), c{3, 3, 3}, d(16, 4);
    GameData::ClearPrevData();
    GameData::AddPrevData(std::span<const int>(a), 2);
    GameData::AddPrevData(std::span<const int>(b), 2);
    EXPECT_EQ(GameData::GetPrevDataRecord()._prevRideIndexList, (Lists{a, b}));
    // Here c with 3 entries takes the place of a with 20; an overwrite that kept the old length
    // would leave 17 ones at the end.
    GameData::AddPrevData(std::span<const int>(c), 2);  // over the longer oldest
    EXPECT_EQ(GameData::GetPrevDataRecord()._prevRideIndexList, (Lists{b, c}));
    GameData::AddPrevData(std::span<const int>(d), 2);  // over the shorter one
    EXPECT_EQ(GameData::GetPrevDataRecord()._prevRideIndexList, (Lists{c, d}));
    // A list already over the limit (a stored record) loses one snapshot per add, as before.
    GameData::AddPrevData(std::span<const int>(a));
    GameData::AddPrevData(std::span<const int>(b), 2);
    EXPECT_EQ(GameData::GetPrevDataRecord()._prevRideIndexList, (Lists{d, a, b}));
    // Even a limit of 0 drops just one, the oldest: d goes and the new empty snapshot stays.
    GameData::AddPrevData(std::span<const int>(), 0);
    EXPECT_EQ(GameData::GetPrevDataRecord()._prevRideIndexList, (Lists{a, b, {}}));
}

TEST_F(GameDataTest, SceneHandOverIsNotStored) {
    GameData::SetNextScene(Enums::SceneType::IN_GAME_SCENE);
    EXPECT_EQ(GameData::GetNextScene(), Enums::SceneType::IN_GAME_SCENE);
    EXPECT_EQ(GameData::GetNextSceneIndex(), 2);
    // The database starts empty for each test, so a key found here could only come from handing
    // over the scene.
    EXPECT_TRUE(Preferences::Keys().empty());
}
