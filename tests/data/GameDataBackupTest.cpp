// The store and fetch requests of the progress backup, against the real backup server (and, for
// answers the real one never gives, a small local server).

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <nlohmann/json.hpp>
#include <mutex>
#include <optional>
#include <thread>

#include "data/Constants.h"
#include "data/GameData.h"
#include "harness/BackupServer.h"
#include "harness/GameHarness.h"
#include "platform/Base64.h"
#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "fakes/FakeServices.h"
#include "fakes/FakeSocialAccount.h"

namespace {

// What a fetch reported.
struct FetchResult {
    // Both callbacks raise this one counter, so a value of 1 shows that exactly one of them ran,
    // and ran once.
    int calls = 0;
    std::optional<std::vector<std::uint8_t>> bytes;
    // Stays empty when the fetch succeeds. The failure callback sets it to true when the server
    // has no record for the account, and to false for other failures such as a timeout.
    std::optional<bool> noRecord;
};

// The callbacks write through a reference into the caller's result, so that object has to outlive
// the request. The tests wait with Settle or RunUntil before they read it.
void Fetch(FetchResult& result) {
    GameData::LoadGameDataFromServer(
        Constants::_gameDataServerUrl(), Constants::_gameDataServerAppKey(),
        [&result](std::vector<std::uint8_t> bytes) {
            ++result.calls;
            result.bytes = std::move(bytes);
        },
        [&result](bool noRecord) {
            ++result.calls;
            result.noRecord = noRecord;
        });
}

// A plain-HTTP server with one answer for /gamedata, or one that never answers until it stops.
class CannedServer {
public:
    explicit CannedServer(std::string answer, bool hang = false) {
        _server.Post("/gamedata", [this, answer, hang](const httplib::Request&, httplib::Response& res) {
            if (hang) {
                std::unique_lock lock(_mutex);
                // The predicate is tested before the first sleep, so a stop that comes before this
                // wait is not missed.
                _release.wait(lock, [this] { return _stopping; });
                return;
            }
            res.set_content(answer, "application/json");
        });
        // One request a connection: stopping never waits out a kept-alive one.
        _server.set_keep_alive_max_count(1);
        // Binding comes before the thread starts, so _port is known to url() once the constructor
        // returns. The spin below then holds the constructor back until the server is running.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    // The order matters. The flag is set and the waiters are woken first, because a handler still
    // blocked in its wait would keep the join from returning. The thread must be joined before it
    // is destroyed, or the program terminates.
    ~CannedServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _release.notify_all();
        _server.stop();
        _thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/gamedata"; }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _release;
    bool _stopping = false;
};

// A plain-HTTP backup stand-in that keeps every store's record: it can hold the first store until
// released, and fail the first few with 503.
class RecordingServer {
public:
    explicit RecordingServer(bool holdFirst = false, int failFirst = 0) : _hold(holdFirst), _failLeft(failFirst) {
        _server.Post("/gamedata", [this](const httplib::Request& req, httplib::Response& res) {
            // With exceptions turned off, a body that isn't JSON parses to a discarded value.
            // is_object() is then false and an empty string is recorded, so the request still
            // counts.
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            std::unique_lock lock(_mutex);
            const bool first = _records.empty();
            _records.push_back(body.is_object() && body.contains("data") ? body["data"].get<std::string>() : "");
            _changed.notify_all();
            // The wait gives up the mutex, so Release() can get in. As the record is pushed before
            // this point, a test can see through records() that the request has arrived while its
            // answer is still out.
            if (first && _hold) _changed.wait(lock, [this] { return !_hold; });
            // Failed requests are recorded too. With failFirst 2, requests one and two get 503 and
            // the third gets "ok", which leaves three records.
            if (_failLeft > 0) {
                --_failLeft;
                res.status = 503;
                return;
            }
            res.set_content("ok", "text/plain");
        });
        _server.set_keep_alive_max_count(1);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~RecordingServer() {
        Release();
        _server.stop();
        _thread.join();
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _hold = false;
        _changed.notify_all();
    }
    // Returns a copy made under the mutex, because a handler may be appending on a server thread
    // while the test compares.
    std::vector<std::string> records() {
        std::lock_guard lock(_mutex);
        return _records;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/gamedata"; }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _records;
    bool _hold;
    int _failLeft;
};

// Gives each test its own backup server and a bare game that uses the server's settings. TearDown
// drops the game explicitly, so it ends while the server still exists.
class GameDataBackup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_server.running()) << "rovaro-server did not start";
        HarnessOptions options = HarnessOptions::Bare();
        options.settings = _server.settings();
        _game = std::make_unique<GameHarness>(options);
        // GameData's progress lives outside the fixture and would otherwise carry over from the
        // test before.
        GameData::ResetData();
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const auto& line : Debug::Captured()) std::fprintf(stderr, "  log: %s\n", line.text.c_str());
        }
        _game.reset();
    }

    // Signs the fake platform account in as a real account of the server, as a completed
    // sign-in leaves it: "LogInType" SocialLogIn and the account under "UserId".
    BackupAccount SignIn(const std::string& name) {
        BackupAccount account = _server.CreateAccount(name);
        auto& social = _game->services().social;
        social.SetAccount(account.id, account.name);
        social.SetAccessToken(account.token);
        social.SetAuthenticated(true);
        // A backup needs both of these to fit the session: with another log-in type, or the user
        // id of another account, SaveData(true) sends nothing.
        GameData::SetLogInType(Enums::LogInType::SocialLogIn);
        GameData::SetUserId(account.id);
        return account;
    }
    // Waits for the whole backup, including the pause between a failed store and its retry, when
    // no request is open. Settle below counts only open requests and can return in that pause.
    bool StoresSettle(double maxSeconds = 20) {
        return _game->RunUntil([] { return !GameData::IsBackupStoring(); }, maxSeconds);
    }
    // A save with the backup of a record that differs from the last one.
    std::string Save(int tier) {
        // Each tier gives a different record, so the returned text, the Base64 record as saved on
        // the device, tells a test which save reached the server.
        GameData::SetCountryFoundTier(1, tier);
        GameData::SaveData(true);
        return Preferences::GetString(GameData::kGameDataKey);
    }
    bool Settle(double maxSeconds = 10) {
        return _game->RunUntil([] { return GameData::PendingRequestCount() == 0; }, maxSeconds);
    }

    BackupServer _server;
    std::unique_ptr<GameHarness> _game;
};

}  // namespace

TEST(GameDataBackupRequest, TheAddressEndsWithTheSecondsOfTheTime) {
    for (int seconds : {0, 7, 59}) {
        EXPECT_EQ(GameData::GameDataUrl("https://example.test/gamedata", seconds),
                  "https://example.test/gamedata?dnl=" + std::to_string(seconds));
    }
    const std::string now = GameData::GameDataUrl("https://example.test/gamedata");
    // "?dnl=" has five characters, so an address ending in "?dnl=37" leaves "37" for stoi. The
    // value comes from the clock, so only its range can be checked.
    const int seconds = std::stoi(now.substr(now.find("?dnl=") + 5));
    EXPECT_GE(seconds, 0);
    EXPECT_LE(seconds, 59);
}

TEST(GameDataBackupRequest, BodiesAreCompactJsonInTheServersOrder) {
    // Whole strings are compared, so the key order and the absence of spaces count. "order" is 0
    // for a store and 1 for a fetch, and the slash in the data stays unescaped.
    EXPECT_EQ(GameData::StoreBody("61korv7359", "42", "AAEA/w=="),
              R"({"appkey":"61korv7359","username":"42","order":0,"data":"AAEA/w=="})");
    EXPECT_EQ(GameData::FetchBody("61korv7359", "42"), R"({"appkey":"61korv7359","username":"42","order":1})");
    // Names are escaped as JSON strings, never spliced in.
    EXPECT_EQ(GameData::FetchBody("k", "a\"b\\c"), R"({"appkey":"k","username":"a\"b\\c","order":1})");
}

TEST_F(GameDataBackup, AGuestWithoutAnAccountSendsNothing) {
    GameData::SetCountryFoundTier(0, 3);
    GameData::SaveData(true);
    EXPECT_EQ(GameData::PendingRequestCount(), 0);
    EXPECT_EQ(Http::activeCount(), 0);
    EXPECT_FALSE(Preferences::GetString(GameData::kGameDataKey).empty());
}

TEST_F(GameDataBackup, ASignedInSaveStoresTheRecordAndAFetchBringsItBack) {
    const BackupAccount account = SignIn("ada");
    FetchResult none;
    Fetch(none);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(none.calls, 1);
    EXPECT_EQ(none.noRecord, std::optional<bool>(true));
    EXPECT_TRUE(_game->LogHas("Not Found Data"));

    GameData::SetCountryFoundTier(0, 5);
    GameData::GetItem(Enums::ItemType::TierUp, 2);  // saves with the backup
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(_game->LogHas("Save Success"));
    const std::string stored = Preferences::GetString(GameData::kGameDataKey);
    EXPECT_EQ(_server.Fetch(account), stored);

    FetchResult back;
    Fetch(back);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(back.calls, 1);
    ASSERT_TRUE(back.bytes.has_value());
    EXPECT_EQ(Base64::Encode(*back.bytes), stored);
    EXPECT_TRUE(_game->LogHas("Data Load Success"));
}

TEST_F(GameDataBackup, ASaveWithoutASignedInSessionSendsNothing) {
    const BackupAccount account = SignIn("grace");
    // The account is known from an earlier start, but this run has no session for it.
    _game->services().social.SetAuthenticated(false);
    GameData::SaveData(true);
    // Without the session the server would refuse it: nothing is sent, the save on the device stands.
    EXPECT_EQ(GameData::PendingRequestCount(), 0);
    ASSERT_TRUE(Settle());
    // "error" is the server's answer for an account with no record, so it shows that no store
    // arrived.
    EXPECT_EQ(_server.Fetch(account), "error");
    EXPECT_FALSE(_game->LogHas("403", true));
    EXPECT_TRUE(_game->LogHas("GameData: no signed-in session; the backup waits for the next sign-in"));
    EXPECT_FALSE(Preferences::GetString(GameData::kGameDataKey).empty());
}

TEST_F(GameDataBackup, AnEndedSessionIsARefusedSignIn) {
    const BackupAccount account = SignIn("linus");
    GameData::SetLogInType(Enums::LogInType::SocialLogIn);
    // The session ends on the server alone. The game keeps its token and still counts as signed
    // in, so the refusal comes only with the next request.
    ASSERT_EQ(_server.Send("DELETE", "/sessions/me", "", account.token).first, 204);
    int failures = 0;
    GameData::PostGameData(Constants::_gameDataServerUrl(), Constants::_gameDataServerAppKey(), account.id,
                           Preferences::GetString(GameData::kGameDataKey), [] { ADD_FAILURE() << "stored"; },
                           [&] { ++failures; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(failures, 1);
    // A refusal does more than fail the request: it resets the log-in type and reports
    // SessionRefused to the social account, so later saves send nothing until a new sign-in.
    EXPECT_EQ(GameData::GetLogInType(), Enums::LogInType::None);
    const auto& calls = _game->services().social.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SessionRefused"), calls.end());
}

TEST_F(GameDataBackup, FetchAnswersAreReadStrictly) {
    SignIn("alan");
    GameData::SetCountryFoundTier(0, 6);
    const std::string record = GameData::EncodeRecord(GameData::GetPlayerStatistics());
    GameData::SaveData(false);
    const std::string local = Preferences::GetString(GameData::kGameDataKey);
    struct Case {
        const char* what;
        std::string answer;
        bool arrives;
        std::optional<bool> noRecord;
    };
    const std::vector<Case> cases = {
        {"error in quotes", "\"error\"", false, true},
        {"bare error", "error", false, true},
        {"a record in quotes", "\"" + record + "\"", true, std::nullopt},
        {"a bare record", record, true, std::nullopt},
        {"not Base64", "\"<html>502 Bad Gateway</html>\"", false, false},
        {"Base64 of no record", "\"aGVsbG8gd29ybGQ=\"", false, false},
        {"an empty answer", "", false, false},
    };
    for (const Case& c : cases) {
        CannedServer canned(c.answer);
        // Each case has a server of its own and so a new address. Fetch reads the address when it
        // is called, so the setting has to change before it.
        Settings::Set("gameDataServerUrl", canned.url());
        FetchResult result;
        Fetch(result);
        ASSERT_TRUE(Settle()) << c.what;
        EXPECT_EQ(result.calls, 1) << c.what;
        EXPECT_EQ(result.bytes.has_value(), c.arrives) << c.what;
        if (c.arrives) {
            EXPECT_EQ(Base64::Encode(*result.bytes), record) << c.what;
        }
        EXPECT_EQ(result.noRecord, c.noRecord) << c.what;
        EXPECT_EQ(Preferences::GetString(GameData::kGameDataKey), local) << c.what;
    }
}

TEST_F(GameDataBackup, AServerThatNeverAnswersFailsEachRequestOnceAfterTheTimeLimit) {
    const BackupAccount account = SignIn("barbara");
    CannedServer hanging("", true);
    Settings::Set("gameDataServerUrl", hanging.url());
    int stored = 0, storeFailures = 0;
    GameData::PostGameData(Constants::_gameDataServerUrl(), Constants::_gameDataServerAppKey(), account.id,
                           GameData::EncodeRecord(GameData::GetPlayerStatistics()), [&] { ++stored; }, [&] { ++storeFailures; });
    FetchResult fetch;
    Fetch(fetch);
    const double start = Time::time();
    // A sum of 2 could also mean one request reporting twice, so the counts are checked separately
    // below, after three more seconds in which a late callback would still be counted.
    ASSERT_TRUE(_game->RunUntil([&] { return storeFailures + fetch.calls == 2; }, 8));
    // The clock was read after both requests had gone out, so the measured wait can fall slightly
    // short of the limit; the 0.05 seconds allow for that.
    EXPECT_GE(Time::time() - start, GameData::kRequestTimeoutSeconds - 0.05);
    _game->RunFor(3);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(storeFailures, 1);
    EXPECT_EQ(fetch.calls, 1);
    EXPECT_EQ(fetch.noRecord, std::optional<bool>(false));
    EXPECT_EQ(Http::activeCount(), 0);
}

TEST_F(GameDataBackup, OnlyTheSessionThatCompletedItsSignInStores) {
    const BackupAccount account = SignIn("edsger");
    struct Case {
        const char* what;
        Enums::LogInType logInType;
        std::string userId;
    };
    // A guest's progress, or a session whose sign-in never read its backup (another account than
    // the one the device's progress went to), never reaches the server.
    for (const Case& c : {Case{"a guest", Enums::LogInType::Guest, account.id},
                          Case{"a sign-in that was reset", Enums::LogInType::None, account.id},
                          Case{"another account's session", Enums::LogInType::SocialLogIn, "999999"}}) {
        // Each case breaks one condition and leaves the session itself signed in, so what stops
        // the store is that condition.
        GameData::SetLogInType(c.logInType);
        GameData::SetUserId(c.userId);
        Save(3);
        EXPECT_FALSE(GameData::IsBackupStoring()) << c.what;
        ASSERT_TRUE(Settle());
        EXPECT_EQ(_server.Fetch(account), "error") << c.what;
    }
    GameData::SetLogInType(Enums::LogInType::SocialLogIn);
    GameData::SetUserId(account.id);
    const std::string last = Save(4);
    ASSERT_TRUE(StoresSettle());
    EXPECT_EQ(_server.Fetch(account), last);
}

TEST_F(GameDataBackup, SavesInQuickSuccessionLeaveTheLastOneAsTheNewestBackup) {
    const BackupAccount account = SignIn("frances");
    std::string last;
    // How many of the six records are sent is left open: a save made while a store is out replaces
    // the one waiting. What counts is that the sixth ends up on the server.
    for (int tier = 1; tier <= 6; ++tier) last = Save(tier);
    ASSERT_TRUE(StoresSettle());
    EXPECT_EQ(GameData::PendingRequestCount(), 0);
    EXPECT_EQ(_server.Fetch(account), last);
}

TEST_F(GameDataBackup, SavesWhileAStoreIsOutSendOneMoreRequestWithTheNewestRecord) {
    SignIn("john");
    RecordingServer slow(/*holdFirst=*/true);
    Settings::Set("gameDataServerUrl", slow.url());
    const std::string first = Save(1);
    // The first store has reached the server but its answer is held, so the next two saves both
    // fall into the time when a store is out.
    ASSERT_TRUE(_game->RunUntil([&] { return slow.records().size() == 1; }, 10));
    Save(2);
    const std::string newest = Save(3);
    // Half a second gives a second request time to arrive if one was sent.
    _game->RunFor(0.5);
    EXPECT_EQ(slow.records().size(), 1u) << "a second store went out while the first was out";
    slow.Release();
    ASSERT_TRUE(StoresSettle());
    EXPECT_EQ(slow.records(), (std::vector<std::string>{first, newest}));
    EXPECT_EQ(Preferences::GetString(GameData::kGameDataKey), newest);
}

TEST_F(GameDataBackup, AFailedStoreIsSentAgainWithTheNewestRecord) {
    SignIn("katherine");
    RecordingServer failing(/*holdFirst=*/false, /*failFirst=*/2);
    Settings::Set("gameDataServerUrl", failing.url());
    const std::string first = Save(1);
    // Both conditions are needed: the server has the first store, and the game has handled its
    // 503. The backup is then between two attempts, with no request open but still storing.
    ASSERT_TRUE(_game->RunUntil([&] { return failing.records().size() == 1 && GameData::PendingRequestCount() == 0; }, 10));
    EXPECT_TRUE(GameData::IsBackupStoring()) << "the failed store was given up";
    ASSERT_TRUE(_game->RunUntil([&] { return failing.records().size() == 2; }, 10));
    // Saved during the second back-off: the retry carries this one, not the failed record.
    ASSERT_TRUE(_game->RunUntil([] { return GameData::PendingRequestCount() == 0; }, 10));
    const std::string newest = Save(2);
    ASSERT_TRUE(StoresSettle(30));
    // Attempts one and two carry tier 1 and get 503. The save with tier 2 comes before the third
    // attempt, which carries it and succeeds.
    EXPECT_EQ(failing.records(), (std::vector<std::string>{first, first, newest}));
    EXPECT_TRUE(_game->LogHas("Save Success"));
}

TEST_F(GameDataBackup, TheLogQuotesAFetchAnswerByItsFirstCharactersAndLength) {
    SignIn("grace");
    const std::string answer(200000, 'A');
    CannedServer canned(answer);
    Settings::Set("gameDataServerUrl", canned.url());
    FetchResult result;
    Fetch(result);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(_game->LogHas(answer.substr(0, GameData::kLoggedAnswerCharacters) + "... (200000 characters)"));
    // Checks each captured line, so the long answer can't slip into the log through another
    // message either.
    for (const auto& line : Debug::Captured()) EXPECT_LT(line.text.size(), 1000u);
}
