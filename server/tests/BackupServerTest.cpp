// The backup server over HTTPS, run as its own process, on both storages.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <random>
#include <sstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "Support.h"

namespace rovaro::server::test {
namespace {

// Every test here runs once on SQLite and once on a throwaway PostgreSQL.
class BackupServer : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (Postgres()) {
            PgCluster* cluster = PgCluster::Get();
            if (!cluster) GTEST_SKIP() << "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
            _db = cluster->NewDatabase();
        }
        _server = StartServer(_data.Path());
        _client = std::make_unique<Client>(_server->Port(), _server->CaFile());
    }

    bool Postgres() const { return std::string(GetParam()) == "postgresql"; }

    std::unique_ptr<ServerProcess> StartServer(const std::string& dataDir, std::vector<std::string> args = {}) {
        if (!_db.empty()) args.insert(args.end(), {"--db", _db});
        return std::make_unique<ServerProcess>(dataDir, args);
    }

    // The operator's command on this test's database.
    int Operator(std::vector<std::string> args, std::string& output) {
        args.insert(args.end(), {"--data-dir", _data.Path()});
        if (!_db.empty()) args.insert(args.end(), {"--db", _db});
        return RunServerCommand(args, output);
    }

    Response Fetch(const std::string& user, const std::string& token) {
        return _client->GameData(FetchBody(user), token);
    }

    TempDir _data;
    std::string _db;
    std::unique_ptr<ServerProcess> _server;
    std::unique_ptr<Client> _client;
};

TEST_P(BackupServer, StoreThenFetchGivesTheSameTextAndTheNewestWins) {
    const std::string token = _client->CreateAccount("alice");
    ASSERT_FALSE(token.empty());

    auto none = Fetch("alice", token);
    EXPECT_EQ(none.status, 200);
    EXPECT_EQ(none.body, "\"error\"");

    for (const char* blob : {"mono_journey", "mono_complete"}) {
        const std::string record = MonoRecord(blob);
        ASSERT_FALSE(record.empty());
        auto stored = _client->GameData(StoreBody("alice", record), token);
        EXPECT_EQ(stored.status, 200) << stored.body;
        auto fetched = Fetch("alice", token);
        EXPECT_EQ(fetched.status, 200);
        EXPECT_EQ(fetched.body, "\"" + record + "\"");
    }
}

TEST_P(BackupServer, SessionsSignInCheckAndSignOut) {
    const std::string first = _client->CreateAccount("bob.b-1", "long enough");
    ASSERT_EQ(first.size(), 64u);

    auto wrong = _client->Send("POST", "/sessions", R"({"name":"bob.b-1","password":"not the one"})");
    EXPECT_EQ(wrong.status, 401);
    auto signIn = _client->Send("POST", "/sessions", R"({"name":"bob.b-1","password":"long enough"})");
    ASSERT_EQ(signIn.status, 201);
    EXPECT_NE(signIn.body.find("\"name\":\"bob.b-1\""), std::string::npos);
    EXPECT_NE(signIn.body.find("\"id\":"), std::string::npos);
    const std::string second = signIn.body.substr(signIn.body.find("\"token\":\"") + 9, 64);
    EXPECT_NE(second, first);

    auto me = _client->Send("GET", "/sessions/me", "", {{"Authorization", "Bearer " + second}});
    EXPECT_EQ(me.status, 200);
    EXPECT_NE(me.body.find("bob.b-1"), std::string::npos);
    EXPECT_EQ(me.body.find("token"), std::string::npos);

    EXPECT_EQ(_client->Send("DELETE", "/sessions/me", "", {{"Authorization", "Bearer " + second}}).status, 204);
    EXPECT_EQ(_client->Send("GET", "/sessions/me", "", {{"Authorization", "Bearer " + second}}).status, 401);
    EXPECT_EQ(Fetch("bob.b-1", second).status, 401);
    // The other session is still good.
    EXPECT_EQ(Fetch("bob.b-1", first).status, 200);
}

TEST_P(BackupServer, RefusedRequestsChangeNothing) {
    const std::string alice = _client->CreateAccount("alice");
    const std::string bob = _client->CreateAccount("bob");
    const std::string aliceRecord = MonoRecord("mono_complete");
    const std::string bobRecord = MonoRecord("mono_journey");
    ASSERT_EQ(_client->GameData(StoreBody("alice", aliceRecord), alice).status, 200);
    ASSERT_EQ(_client->GameData(StoreBody("bob", bobRecord), bob).status, 200);

    const std::string intruder = Record(99);
    struct Case {
        const char* what;
        std::string body;
        std::string token;
        long status;
    };
    const std::vector<Case> cases = {
        {"wrong application key", StoreBody("bob", intruder, "0000000000"), bob, 403},
        {"no token", StoreBody("bob", intruder), "", 403},
        {"a token that was never issued", StoreBody("bob", intruder), std::string(64, 'a'), 401},
        {"another account's name", StoreBody("bob", intruder), alice, 403},
        {"fetch of another account", FetchBody("bob"), alice, 403},
        {"not Base64", StoreBody("bob", "not base64!"), bob, 422},
        {"Base64 of no NRBF", StoreBody("bob", "aGVsbG8gd29ybGQ="), bob, 422},
        {"a record of another class", StoreBody("bob", Record(5, "PrevData")), bob, 422},
        {"the game's undo record", StoreBody("bob", MonoRecord("mono_journey", 2)), bob, 422},
        {"a record without a member", StoreBody("bob", Record(5, "PlayerStatistics", 14)), bob, 422},
        {"an empty record", StoreBody("bob", ""), bob, 422},
        {"a truncated record", StoreBody("bob", bobRecord.substr(0, bobRecord.size() / 2 / 4 * 4)), bob, 422},
    };
    for (const auto& c : cases) {
        auto r = _client->GameData(c.body, c.token);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
        EXPECT_EQ(r.body.find(intruder), std::string::npos) << c.what;
    }
    EXPECT_EQ(Fetch("alice", alice).body, "\"" + aliceRecord + "\"");
    EXPECT_EQ(Fetch("bob", bob).body, "\"" + bobRecord + "\"");
    std::string output;
    ASSERT_EQ(Operator({"backups", "list", "bob"}, output), 0) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

TEST_P(BackupServer, TheGameNamesAnAccountByItsId) {
    const std::string dora = _client->CreateAccount("dora");
    const std::string eve = _client->CreateAccount("eve");
    auto idOf = [&](const std::string& token) {
        auto me = _client->Send("GET", "/sessions/me", "", {{"Authorization", "Bearer " + token}});
        return std::to_string(nlohmann::json::parse(me.body)["id"].get<long long>());
    };
    const std::string doraId = idOf(dora), eveId = idOf(eve);
    const std::string record = MonoRecord("mono_complete");
    EXPECT_EQ(_client->GameData(StoreBody(doraId, record), dora).status, 200);
    EXPECT_EQ(Fetch(doraId, dora).body, "\"" + record + "\"");
    EXPECT_EQ(Fetch("dora", dora).body, "\"" + record + "\"");
    // Another account's ID is refused like its name.
    EXPECT_EQ(_client->GameData(StoreBody(eveId, Record(7)), dora).status, 403);
    EXPECT_EQ(Fetch(eveId, dora).status, 403);
    EXPECT_EQ(Fetch(eveId, eve).body, "\"error\"");
}

TEST_P(BackupServer, MalformedRequestsAreAnsweredAndTheServerCarriesOn) {
    const std::string token = _client->CreateAccount("carol");
    const std::string record = Record(1);
    struct Case {
        const char* what;
        std::string method, target, body;
        long status;
        bool signedIn = true;
    };
    const std::vector<Case> cases = {
        {"not JSON", "POST", "/gamedata?dnl=3", "appkey=61korv7359&order=1", 400},
        {"a JSON array", "POST", "/gamedata", "[1,2]", 400},
        {"cut short", "POST", "/gamedata", R"({"appkey":"61korv7359","username":"carol","ord)", 400},
        {"order as a string", "POST", "/gamedata", R"({"appkey":"61korv7359","username":"carol","order":"1"})", 400},
        {"order out of range", "POST", "/gamedata", R"({"appkey":"61korv7359","username":"carol","order":2})", 400},
        {"order as a fraction", "POST", "/gamedata", R"({"appkey":"61korv7359","username":"carol","order":0.5})", 400},
        {"username a number", "POST", "/gamedata", R"({"appkey":"61korv7359","username":7,"order":1})", 400},
        {"no appkey", "POST", "/gamedata", R"({"username":"carol","order":1})", 400},
        {"store without data", "POST", "/gamedata", R"({"appkey":"61korv7359","username":"carol","order":0})", 400},
        {"data a number", "POST", "/gamedata", R"({"appkey":"61korv7359","username":"carol","order":0,"data":5})",
         400},
        {"body over 1 MiB", "POST", "/gamedata", StoreBody("carol", std::string((1 << 20) + 16, 'A')), 413},
        {"unknown route", "GET", "/nothing-here", "", 404},
        {"wrong method", "GET", "/gamedata", "", 405},
        {"account without password", "POST", "/accounts", R"({"name":"dave"})", 400},
        {"name too short", "POST", "/accounts", R"({"name":"da","password":"long enough"})", 400},
        {"name with a space", "POST", "/accounts", R"({"name":"da ve","password":"long enough"})", 400},
        {"name too long", "POST", "/accounts", R"({"name":")" + std::string(33, 'd') + R"(","password":"long enough"})",
         400},
        {"password too short", "POST", "/accounts", R"({"name":"dave","password":"short"})", 400},
        {"name taken", "POST", "/accounts", R"({"name":"carol","password":"long enough"})", 409},
        {"sign-in with a non-string", "POST", "/sessions", R"({"name":"carol","password":12345678})", 400},
        {"session check without token", "GET", "/sessions/me", "", 401, false},
        {"sign-out without token", "DELETE", "/sessions/me", "", 401, false},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> headers;
        if (c.signedIn) headers["Authorization"] = "Bearer " + token;
        auto r = _client->Send(c.method, c.target, c.body, headers);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body << r.error;
        if (c.status != 413) {
            EXPECT_NE(r.body.find("\"error\""), std::string::npos) << c.what;
        }
    }
    EXPECT_EQ(_client->GameData(StoreBody("carol", record), token).status, 200);
    EXPECT_EQ(Fetch("carol", token).body, "\"" + record + "\"");
    EXPECT_EQ(_client->Send("GET", "/healthz").status, 200);
}

TEST_P(BackupServer, KeepsTwentyBackupsAndTheOperatorRestoresAnOlderOne) {
    const std::string token = _client->CreateAccount("erin");
    for (int marker = 1; marker <= 25; ++marker) {
        ASSERT_EQ(_client->GameData(StoreBody("erin", Record(marker)), token).status, 200) << marker;
    }
    std::string list;
    ASSERT_EQ(Operator({"backups", "list", "erin"}, list), 0) << list;
    std::vector<int> versions;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) versions.push_back(std::stoi(line));
    ASSERT_EQ(versions.size(), 20u) << list;
    EXPECT_EQ(versions.front(), 25);
    EXPECT_EQ(versions.back(), 6);

    std::string output;
    EXPECT_NE(Operator({"backups", "restore", "erin", "3"}, output), 0) << "version 3 is gone: " << output;
    EXPECT_NE(Operator({"backups", "list", "nobody"}, output), 0);
    ASSERT_EQ(Operator({"backups", "restore", "erin", "10"}, output), 0) << output;
    auto fetched = Fetch("erin", token);
    ASSERT_EQ(fetched.status, 200);
    EXPECT_EQ(RecordMarker(fetched.body.substr(1, fetched.body.size() - 2)), 10);

    list.clear();
    ASSERT_EQ(Operator({"backups", "list", "erin"}, list), 0);
    EXPECT_EQ(std::stoi(list), 26) << "the restore is a new backup; the history keeps the rest: " << list;
}

TEST_P(BackupServer, MetricsCountRequestsStoresAndFetches) {
    const std::string token = _client->CreateAccount("frank");
    ASSERT_EQ(_client->GameData(StoreBody("frank", Record(1)), token).status, 200);
    ASSERT_EQ(Fetch("frank", token).status, 200);
    ASSERT_EQ(Fetch("frank", "").status, 403);
    EXPECT_EQ(_client->Send("GET", "/healthz").status, 200);
    auto metrics = _client->Send("GET", "/metrics");
    ASSERT_EQ(metrics.status, 200);
    for (const char* line : {"rovaro_backup_stores_total 1\n", "rovaro_backup_fetches_total 1\n",
                             "rovaro_database_errors_total 0\n",
                             "rovaro_http_requests_total{route=\"POST /gamedata\",status=\"200\"} 2\n",
                             "rovaro_http_requests_total{route=\"POST /gamedata\",status=\"403\"} 1\n",
                             "rovaro_http_requests_total{route=\"POST /accounts\",status=\"201\"} 1\n",
                             "rovaro_http_request_duration_seconds_bucket{le=\"+Inf\"} 5\n"}) {
        EXPECT_NE(metrics.body.find(line), std::string::npos) << line << metrics.body;
    }
}

TEST_P(BackupServer, StoresAnsweredBeforeAKillAreThereAfterARestart) {
    // Accounts first: their password hashing is slow on purpose.
    constexpr int kWriters = 4;
    std::vector<std::string> tokens;
    for (int i = 0; i < kWriters; ++i) tokens.push_back(_client->CreateAccount("storm" + std::to_string(i)));
    std::vector<int> acked(kWriters, 0), sent(kWriters, 0);
    std::mt19937 random(12345);
    const auto budget = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    int rounds = 0;
    while (std::chrono::steady_clock::now() < budget || rounds < 2) {
        ++rounds;
        std::vector<std::thread> writers;
        std::atomic<bool> stop{false};
        for (int i = 0; i < kWriters; ++i) {
            writers.emplace_back([&, i] {
                Client client(_server->Port(), _server->CaFile());
                while (!stop) {
                    const int marker = sent[i] + 1;
                    sent[i] = marker;
                    auto r = client.GameData(StoreBody("storm" + std::to_string(i), Record(marker)), tokens[i]);
                    if (r.status == 200) acked[i] = marker;
                    if (r.status == 0) break;  // the server is gone
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + random() % 400));
        _server->Kill();
        stop = true;
        for (auto& w : writers) w.join();
        _server = StartServer(_data.Path());
        _client = std::make_unique<Client>(_server->Port(), _server->CaFile());
        for (int i = 0; i < kWriters; ++i) {
            auto r = Fetch("storm" + std::to_string(i), tokens[i]);
            ASSERT_EQ(r.status, 200);
            const int marker = r.body == "\"error\"" ? 0 : RecordMarker(r.body.substr(1, r.body.size() - 2));
            EXPECT_NE(marker, -1) << "a damaged record after the kill: " << r.body;
            // Every answered store is there; one in flight at the kill is wholly there or not at all.
            EXPECT_GE(marker, acked[i]) << "writer " << i << " round " << rounds;
            EXPECT_LE(marker, sent[i]) << "writer " << i << " round " << rounds;
            sent[i] = std::max(sent[i], marker);
            acked[i] = marker;
        }
    }
    EXPECT_GT(std::accumulate(acked.begin(), acked.end(), 0), 0) << "no store was answered at all";
}

INSTANTIATE_TEST_SUITE_P(Storage, BackupServer, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace rovaro::server::test
