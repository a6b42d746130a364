// Outside input that once crashed the game or cost the player progress: damaged and hand-edited
// records and preferences, hostile settings files, a second game on one data folder, dates around
// the end of summer time, and command-line values that were taken silently.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>

#include "data/Constants.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "harness/TempFolder.h"
#include "platform/AppOptions.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Settings.h"

namespace {

// Gives each test its own store file in a temporary folder and captures the log. Preferences and
// Debug are static, so whatever a test leaves open or switched on would reach the next one;
// TearDown undoes both.
class StoreInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Preferences::Open(_dir / "prefs.sqlite3"));
        Debug::SetCapture(true);
        Debug::ClearCaptured();
    }
    void TearDown() override {
        Preferences::Close();
        Debug::SetCapture(false);
    }
    // Runs SQL on the store file as another program would.
    void Sql(const std::string& sql) {
        // The store is closed around the foreign write and opened again after it, so that GameData
        // reads what the SQL left in the file. The statement is run as given: text joined into it
        // must not contain a single quote.
        Preferences::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((_dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // Freeing a null message is allowed in SQLite, so success needs no separate branch.
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_TRUE(Preferences::Open(_dir / "prefs.sqlite3"));
    }
    // As a member it outlives TearDown, so the store is closed before the folder goes away.
    TempFolder _dir{"rovaro-store"};
};

// One kind of damage to an otherwise good record, the check on what LoadData makes of it, and a
// part of the line it must log. Plain function pointers suffice because the lambdas capture
// nothing.
struct RecordCase {
    const char* name;
    void (*damage)(PlayerStatistics&);
    void (*check)(const PlayerStatistics&);
    const char* logged;
};

// Every index the screens take from the record, out of range as a hand edit leaves it.
TEST_F(StoreInputTest, OutOfRangeRecordIndexesFallBackWhenRead) {
    // Each field has its own fallback: a country of None becomes the UK, a tier too high comes
    // down to the landmark's, a negative one becomes 0, and a dress outside the list on either
    // side becomes dress 0.
    const RecordCase cases[] = {
        {"selected None", [](PlayerStatistics& r) { r._selectedCountry = Enums::Country::None; },
         [](const PlayerStatistics& r) { EXPECT_EQ(r._selectedCountry, Enums::Country::UK); },
         "_selectedCountry -1 is out of range"},
        {"found tier above the last landmark",
         [](PlayerStatistics& r) { r._countryFoundTier[2] = 99; },
         [](const PlayerStatistics& r) { EXPECT_EQ(r._countryFoundTier[2], Constants::GetCountryLandmarkTier(7)); },
         "_countryFoundTier[2] 99 is out of range"},
        {"found tier negative", [](PlayerStatistics& r) { r._countryFoundTier[5] = -4; },
         [](const PlayerStatistics& r) { EXPECT_EQ(r._countryFoundTier[5], 0); }, "_countryFoundTier[5] -4"},
        {"dress past the list", [](PlayerStatistics& r) { r._selectedDressIndex = 8; },
         [](const PlayerStatistics& r) { EXPECT_EQ(r._selectedDressIndex, 0); }, "_selectedDressIndex 8"},
        {"dress negative", [](PlayerStatistics& r) { r._selectedDressIndex = -1; },
         [](const PlayerStatistics& r) { EXPECT_EQ(r._selectedDressIndex, 0); }, "_selectedDressIndex -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStatistics record;
        // These two values are valid and unlike a new player's, so they show later that one bad
        // field does not cost the rest of the record.
        record._clearCountry = Enums::Country::France;
        record._startBoostItemCount = 9;
        c.damage(record);
        // Confirms that the damage is really seen as a problem before it is stored. The same
        // function must find nothing in the loaded record at the end of the loop.
        EXPECT_NE(GameData::RangeProblem(record), "");
        Preferences::SetString(GameData::kGameDataKey, GameData::EncodeRecord(record));
        // Cleared just before loading, so a matching line can come from this case alone.
        Debug::ClearCaptured();
        GameData::LoadData();
        c.check(GameData::GetPlayerStatistics());
        EXPECT_TRUE(Debug::HasCaptured(c.logged, true));
        // The rest of the progress is kept.
        EXPECT_EQ(GameData::GetPlayerStatistics()._clearCountry, Enums::Country::France);
        EXPECT_EQ(GameData::GetPlayerStatistics()._startBoostItemCount, 9);
        EXPECT_EQ(GameData::RangeProblem(GameData::GetPlayerStatistics()), "");
    }
}

TEST_F(StoreInputTest, OutOfRangePreferenceNumbersReadAsTheirDefault) {
    struct Case {
        const char* key;
        int stored;
        int (*read)();
        int expected;
    };
    const Case cases[] = {
        {"CutScene", 99, [] { return GameData::GetCutSceneCount(); }, 0},
        {"LogInType", -3, [] { return static_cast<int>(GameData::GetLogInType()); }, 0},
        {"TreasureCountry", 8, [] { return GameData::GetTreasureCountry(); }, 0},
        {"TreasureTier", 400, [] { return GameData::GetTreasureTier(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Written through the normal setter, which takes any number; the range is checked by the
        // GameData getter when it reads. For the first case the log must say "GameData: CutScene
        // holds 99".
        Preferences::SetInt(c.key, c.stored);
        Debug::ClearCaptured();
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_TRUE(Debug::HasCaptured(std::string("GameData: ") + c.key + " holds " + std::to_string(c.stored), true));
    }
    // In range reads as stored.
    Preferences::SetInt("CutScene", 4);
    // A value within range passes unchanged, so the fallback to 0 is not simply what the getter
    // returns every time.
    EXPECT_EQ(GameData::GetCutSceneCount(), 4);
}

// The record stored with another SQLite type: a BLOB of good text is the record; anything that
// is no text is kept aside, never silently replaced by a new player.
TEST_F(StoreInputTest, RecordStoredWithAnotherSqliteTypeIsReadOrKeptAside) {
    PlayerStatistics record;
    record._clearCountry = Enums::Country::Japan;
    const std::string text = GameData::EncodeRecord(record);
    // The cast keeps the bytes and changes only the SQLite type, so the record must load as usual,
    // with no copy put aside.
    Sql("INSERT OR REPLACE INTO prefs(key, value) VALUES('GameData', CAST('" + text + "' AS BLOB))");
    GameData::LoadData();
    EXPECT_EQ(GameData::GetPlayerStatistics()._clearCountry, Enums::Country::Japan);
    EXPECT_FALSE(Preferences::HasKey("GameData.corrupt"));

    // A number can be read as text but is no record. The player starts anew with None, and "12345"
    // is kept under GameData.corrupt, so the old value is not lost when the new record is saved.
    Sql("INSERT OR REPLACE INTO prefs(key, value) VALUES('GameData', 12345)");
    Debug::ClearCaptured();
    GameData::LoadData();
    EXPECT_EQ(GameData::GetPlayerStatistics()._clearCountry, Enums::Country::None);
    EXPECT_EQ(Preferences::GetString("GameData.corrupt"), "12345");
    EXPECT_TRUE(Debug::HasCaptured("GameData cannot be read", true));

    // These bytes are not valid UTF-8 text. The previous-data record has its own .corrupt key, and
    // its count falls back to 0.
    Sql("INSERT OR REPLACE INTO prefs(key, value) VALUES('PrevData', x'00ff10')");
    GameData::LoadPrevData();
    EXPECT_TRUE(Preferences::HasKey("PrevData.corrupt"));
    EXPECT_EQ(GameData::GetPrevDataCount(), 0);
}

TEST_F(StoreInputTest, AnotherProgramsDatabaseIsLeftUntouched) {
    Preferences::Close();
    const auto file = _dir / "foreign.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(id INTEGER, body TEXT); INSERT INTO notes VALUES(1, 'x')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::ifstream before(file, std::ios::binary);
    // The whole file is kept as bytes, because a changed header or an added table would be a
    // change even if the notes row stayed as it was.
    const std::string bytes((std::istreambuf_iterator<char>(before)), {});

    EXPECT_FALSE(Preferences::Open(file));
    EXPECT_TRUE(Debug::HasCaptured("another program's database", true));
    // With no store open the setter must still work, but neither it nor the Close after it may
    // write to the refused file.
    Preferences::SetInt("IsFirstPlay", 1);  // kept in memory only
    Preferences::Close();
    std::ifstream after(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), bytes);
    // SQLite puts a -wal file beside a database in write-ahead mode, so one here would mean that
    // the refused file had been switched to it.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    ASSERT_TRUE(Preferences::Open(_dir / "prefs.sqlite3"));
}

// Around the end of summer time one local hour comes twice; a stored date must still come back
// to the same second. Texts written before the offset was stored read as before.
TEST(StoredDates, ReadBackToTheSecondAcrossTheRepeatedHour) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the pointer
    // is used just to tell an unset TZ from a set one.
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library read TZ again; changing the environment alone need not affect the
    // conversions.
    tzset();
    // 2026-10-25 00:00 to 05:00 UTC: summer time ends at 01:00 UTC.
    const auto start = std::chrono::sys_days{std::chrono::year{2026} / 10 / 25};
    // The 18000 seconds are counted rather than checked one by one, so a broken conversion gives
    // one failure with its extent instead of thousands of messages.
    int wrong = 0;
    for (int s = 0; s < 5 * 3600; ++s) {
        const GameData::DateTime date = start + std::chrono::seconds(s);
        GameData::DateTime back;
        const std::string text = GameData::FormatDate(date);
        if (!GameData::ParseDate(text, back) || back != date || text.substr(0, 10) != "2026-10-25") ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    GameData::DateTime back;
    ASSERT_TRUE(GameData::ParseDate("2026-01-02 03:04:05", back));
    // A text without an offset is taken as local time. Berlin is one hour ahead of UTC in January,
    // so 03:04:05 comes back as 02:04:05 UTC.
    EXPECT_EQ(back, std::chrono::sys_days{std::chrono::year{2026} / 1 / 2} + std::chrono::hours(2) +
                        std::chrono::minutes(4) + std::chrono::seconds(5));
    // An offset that is present must be well formed: a one-digit hour, a wrong sign character and
    // 99 hours are each refused rather than ignored.
    for (const char* bad : {"2026-01-02 03:04:05 +2:00", "2026-01-02 03:04:05 *02:00", "2026-01-02 03:04:05 +99:00"}) {
        EXPECT_FALSE(GameData::ParseDate(bad, back)) << bad;
    }
    // The time zone belongs to the whole process, so later tests would run in Berlin time without
    // this. An unset variable is removed again, not set to an empty text.
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// Hostile settings files: the start goes on with the game's own settings and a log line.
TEST(SettingsFile, DeepFolderOrHugeLayerIsSkippedWithALogLine) {
    const TempFolder dir("rovaro-settings");
    const auto assets = dir.Write("assets.json", R"({"gameServerUrl": "https://example.test", "x": 1})");
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
        const char* logged;
    };
    // The three layers fail at different points: the brackets are well formed but too deep, the
    // folder is no file to read, and the last is valid JSON with 5 x 1048576 letters, refused for
    // its size.
    const Case cases[] = {
        {"nested 60000 deep",
         [](const std::filesystem::path& f) {
             std::ofstream out(f);
             out << "{\"x\":" << std::string(60000, '[') << std::string(60000, ']') << "}";
         },
         "nested deeper"},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directories(f); },
         "not a regular file"},
        {"larger than a settings file can be",
         [](const std::filesystem::path& f) {
             std::ofstream out(f);
             out << "{\"x\": \"" << std::string(5u << 20, 'a') << "\"}";
         },
         "bytes, more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layer = dir / c.name / "settings.json";
        // The parent has to exist first, since an ofstream does not create folders. The case then
        // puts either a file or a folder at the settings path itself.
        std::filesystem::create_directories(layer.parent_path());
        c.make(layer);
        Debug::SetCapture(true);
        Debug::ClearCaptured();
        // The bad layer lies between the assets and the overrides, and skipping it must harm
        // neither: x stays 1 from the assets. The override of 100000 brackets shows that a single
        // value nested too deeply is kept as a text, not parsed.
        Settings::Load(assets, layer, {{"deep", std::string(100000, '[')}});
        EXPECT_TRUE(Debug::HasCaptured(c.logged, true));
        EXPECT_EQ(Settings::GetString("gameServerUrl"), "https://example.test");
        EXPECT_EQ(Settings::GetInt("x"), 1);
        EXPECT_EQ(Settings::GetString("deep"), std::string(100000, '['));  // kept as a text
        Debug::SetCapture(false);
    }
}

TEST(FileReading, OnePathRefusesFoldersMissingAndOversizedFiles) {
    const TempFolder dir("rovaro-read");
    Debug::SetCapture(true);
    EXPECT_FALSE(Resources::ReadFile(dir.path()));
    EXPECT_FALSE(Resources::ReadFile(dir / "missing"));
    const auto f = dir.Write("f", "12345678");
    // The limit is inclusive: eight bytes are refused at 7 and read at 8.
    EXPECT_FALSE(Resources::ReadFile(f, 7));
    EXPECT_EQ(Resources::ReadFile(f, 8), "12345678");
    // The brackets inside the string do not count, and the escaped quote does not end it. Under
    // "b" the depth goes object 1, array 2, object 3, empty array 4.
    EXPECT_EQ(Resources::NestingDepth(R"({"a": "[[[[\"[", "b": [[1], {"c": []}]})"), 4);
    Debug::SetCapture(false);
}

TEST(CommandLine, ValuesThatWereTakenSilentlyAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // nullptr: accepted
    };
    // The frame counts lie on both sides of the largest 32-bit int, and the twenty-digit one does
    // not fit 64 bits either. "nan" and "inf" are texts that the usual number parsers accept, so
    // the times need a check for being finite.
    const Case cases[] = {
        {{"--data-dir", ""}, "--data-dir needs a folder name"},
        {{"--frames", "2147483648"}, "--frames takes a whole number from 0 to 2147483647"},
        {{"--frames", "99999999999999999999"}, "--frames takes"},
        {{"--frames", "2147483647"}, nullptr},
        {{"--shot", "nan:x.png"}, "--shot takes SECONDS:FILE"},
        {{"--dump", "inf:x.txt"}, "--dump takes SECONDS:FILE"},
        {{"--shot", "1.5:x.png"}, nullptr},
    };
    for (const auto& c : cases) {
        // Parse wants a C-style argument list with the program name first. The pointers lead into
        // c.args, which outlives the call.
        std::vector<char*> argv{const_cast<char*>("rovaro")};
        for (const auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        std::string error;
        auto options = AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
        SCOPED_TRACE(c.args[0] + " '" + c.args[1] + "'");
        if (c.error) {
            EXPECT_FALSE(options);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            EXPECT_TRUE(options) << error;
        }
    }
}

// A start with a record whose selected country is None used to index the play screen's art out
// of bounds on every start.
TEST(BadRecordStart, SelectedCountryNoneStartsAsTheUk) {
    PlayerStatistics record;
    record._selectedCountry = Enums::Country::None;
    record._clearCountry = Enums::Country::UK;
    HarnessOptions options;
    bool logged = false;
    // Fills the data folder before the game starts on it. The lambda writes to logged by
    // reference, so the result of the load can be checked after the run.
    options.prepare = [&](const std::filesystem::path& dir) {
        ASSERT_TRUE(Preferences::Open(dir / "prefs.sqlite3"));
        Preferences::SetString(GameData::kGameDataKey, GameData::EncodeRecord(record));
        // The start loads the record once a process; earlier tests of this binary have loaded one.
        Debug::SetCapture(true);
        Debug::ClearCaptured();
        GameData::LoadData();
        logged = Debug::HasCaptured("_selectedCountry -1 is out of range", true);
        Preferences::SetInt("IsTermAgree", 1);
        Preferences::SetInt("IsFirstPlay", 1);
        Preferences::SetInt("CutScene", 1);
        Preferences::SetInt("IsPlayTutorialClear", 1);
        Preferences::SetInt("IsContinuousPlay", 1);
        // Closed again so that the starting game can open the store itself.
        Preferences::Close();
    };
    // An unknown language is a second bad input in the same start: it must be logged and must not
    // stop the game from running.
    options.settings = {{"lang", "xx-unknown"}};
    GameHarness game(options);
    game.RunFor(6);
    EXPECT_EQ(GameData::GetSelectedCountry(), Enums::Country::UK);
    EXPECT_EQ(GameData::GetClearCountry(), Enums::Country::UK);
    EXPECT_TRUE(logged);
    EXPECT_TRUE(game.LogHas("'xx-unknown' is not one of the game's languages", true));
}

// One data folder, one running game: the second finds the lock, says so and changes nothing;
// once the first has quit, the next one starts.
TEST(DataFolderLock, SecondGameOnTheFolderQuitsWithoutTouchingIt) {
    const TempFolder folder("rovaro-lock");
    HarnessOptions first;
    first.dataDir = folder.path();
    // Held by pointer so that the first game can be ended in the middle of the test.
    auto game = std::make_unique<GameHarness>(first);
    game->RunFor(1);
    // Adds the difference to the present count, so the total is 42 whatever the start gave: with 5
    // in stock it adds 37.
    GameData::GetItem(Enums::ItemType::StartBoost, 42 - GameData::GetItemCount(Enums::ItemType::StartBoost));
    GameData::SaveData(false);
    const std::string saved = Preferences::GetString(GameData::kGameDataKey);

    {
        AppOptions o;
        o.dataDir = first.dataDir;
        o.headless = true;
        o.bareScenes = true;
        App second;
        // The second App runs in the same process and shares the static Preferences with the
        // first. Its refused start and its destruction at the end of the block must leave that
        // store open and the record unchanged.
        EXPECT_FALSE(second.Boot(o));
        EXPECT_TRUE(Debug::HasCaptured("Rovaro is already running with the data folder", true));
    }
    EXPECT_TRUE(Preferences::IsOpen());
    EXPECT_EQ(Preferences::GetString(GameData::kGameDataKey), saved);
    // Ends the first game and with it the hold on the folder; the next start would otherwise be
    // refused like the second.
    game.reset();

    HarnessOptions again = first;
    GameHarness next(again);
    next.RunFor(0.5);
    EXPECT_FALSE(next.LogHas("already running", true));
    EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::StartBoost), 42);
    next.Shutdown();
}

}  // namespace
