// The backup server over HTTPS, run as its own process, on both storages.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <random>
#include <sstream>
#include <thread>
#include <ctime>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>
#include <pqxx/pqxx>
#include <sqlite3.h>

#include "Crypto.h"
#include "Storage.h"
#include "Support.h"
#include "data/PlayerStatistics.h"
#include "platform/Base64.h"
#include "platform/NrbfList.h"
#include "platform/NrbfReader.h"
#include "platform/NrbfWriter.h"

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

    // Runs SQL on this test's database, as another program would; the first column of each row.
    std::vector<std::string> Sql(const std::string& statement) {
        std::vector<std::string> rows;
        if (!_db.empty()) {
            pqxx::connection c(_db);
            pqxx::work w(c);
            for (const auto& row : w.exec(statement)) rows.push_back(row[0].is_null() ? "" : row[0].as<std::string>());
            w.commit();
            return rows;
        }
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((_data.Path() + "/backups.sqlite3").c_str(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 10000);
        char* error = nullptr;
        sqlite3_exec(
            db, statement.c_str(),
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
                return 0;
            },
            &rows, &error);
        EXPECT_EQ(error, nullptr) << error << ": " << statement;
        sqlite3_free(error);
        sqlite3_close(db);
        return rows;
    }

    std::string SignIn(const std::string& name, const std::string& password = "correct horse") {
        auto r = _client->Send("POST", "/sessions", nlohmann::json{{"name", name}, {"password", password}}.dump());
        if (r.status != 201) return {};
        return nlohmann::json::parse(r.body)["token"].get<std::string>();
    }

    static std::string Quoted(const std::string& token) { return "'" + Crypto::TokenHash(token) + "'"; }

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
    const auto tooLong =
        _client->Send("POST", "/accounts", R"({"name":"dave","password":")" + std::string(1025, 'p') + R"("})");
    EXPECT_EQ(tooLong.status, 400);
    EXPECT_NE(tooLong.body.find("at most 1024"), std::string::npos) << tooLong.body;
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

TEST_P(BackupServer, SessionsEndUnusedAfterTheirLifeBeyondTwentyAndAllAtOnce) {
    std::vector<std::string> tokens{_client->CreateAccount("gail")};
    for (int i = 0; i < Storage::kMaxSessions; ++i) tokens.push_back(SignIn("gail"));
    ASSERT_EQ(std::count(tokens.begin(), tokens.end(), ""), 0);
    auto me = [&](const std::string& token) {
        return _client->Send("GET", "/sessions/me", "", {{"Authorization", "Bearer " + token}}).status;
    };
    EXPECT_EQ(me(tokens[0]), 401) << "the 21st session ends the oldest";
    for (std::size_t i = 1; i < tokens.size(); ++i) EXPECT_EQ(me(tokens[i]), 200) << i;

    const auto now = std::to_string(std::time(nullptr));
    Sql("UPDATE sessions SET last_used = " + now + " - 91 * 86400 WHERE token_hash = " + Quoted(tokens[1]));
    Sql("UPDATE sessions SET last_used = " + now + " - 89 * 86400 WHERE token_hash = " + Quoted(tokens[2]));
    EXPECT_EQ(me(tokens[1]), 401) << "unused for 91 days";
    EXPECT_EQ(Fetch("gail", tokens[1]).status, 401);
    EXPECT_EQ(Fetch("gail", tokens[2]).status, 200) << "unused for 89 days";
    const auto used = Sql("SELECT last_used FROM sessions WHERE token_hash = " + Quoted(tokens[2]));
    ASSERT_EQ(used.size(), 1u);
    EXPECT_GE(std::stoll(used[0]), std::stoll(now)) << "the use is recorded";

    // The sweep at start (on its own thread, as the server starts) removes what has ended.
    _server = StartServer(_data.Path());
    _client = std::make_unique<Client>(_server->Port(), _server->CaFile());
    const auto swept = [&] { return Sql("SELECT 1 FROM sessions WHERE token_hash = " + Quoted(tokens[1])).empty(); };
    for (int i = 0; i < 200 && !swept(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(swept());

    EXPECT_EQ(_client->Send("DELETE", "/sessions", "", {{"Authorization", "Bearer " + tokens[2]}}).status, 204);
    for (const auto& token : tokens) EXPECT_EQ(me(token), 401);
    EXPECT_EQ(_client->Send("DELETE", "/sessions", "", {{"Authorization", "Bearer " + tokens[2]}}).status, 401);
    EXPECT_FALSE(SignIn("gail").empty());
}

TEST_P(BackupServer, DeletingAnAccountLeavesNoRowOfIt) {
    const std::string hugo = _client->CreateAccount("hugo");
    const std::string iris = _client->CreateAccount("iris");
    ASSERT_EQ(_client->GameData(StoreBody("hugo", Record(1)), hugo).status, 200);
    ASSERT_EQ(_client->GameData(StoreBody("hugo", Record(2)), hugo).status, 200);
    ASSERT_EQ(_client->GameData(StoreBody("iris", Record(3)), iris).status, 200);
    const std::string id = Sql("SELECT id FROM accounts WHERE name = 'hugo'").at(0);

    struct Case {
        const char* what;
        std::string token, body;
        long status;
    };
    const std::vector<Case> cases = {
        {"no session", "", R"({"password":"correct horse"})", 401},
        {"a session that is none", std::string(64, 'b'), R"({"password":"correct horse"})", 401},
        {"no password", hugo, R"({"pass":"correct horse"})", 400},
        {"not JSON", hugo, "password=correct horse", 400},
        {"a wrong password", hugo, R"({"password":"wrong horse"})", 403},
        {"another account's session", iris, R"({"password":"correct horse1"})", 403},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> headers{{"Content-Type", "application/json"}};
        if (!c.token.empty()) headers["Authorization"] = "Bearer " + c.token;
        EXPECT_EQ(_client->Send("DELETE", "/accounts/me", c.body, headers).status, c.status) << c.what;
    }
    EXPECT_EQ(Sql("SELECT count(*) FROM backups WHERE account_id = " + id).at(0), "2");

    EXPECT_EQ(_client->Send("DELETE", "/accounts/me", R"({"password":"correct horse"})",
                            {{"Authorization", "Bearer " + hugo}})
                  .status,
              204);
    for (const char* table : {"backups", "sessions"})
        EXPECT_EQ(Sql(std::string("SELECT count(*) FROM ") + table + " WHERE account_id = " + id).at(0), "0") << table;
    EXPECT_EQ(Sql("SELECT count(*) FROM accounts WHERE id = " + id).at(0), "0");
    EXPECT_EQ(Fetch("hugo", hugo).status, 401);
    EXPECT_EQ(Fetch("iris", iris).body, "\"" + Record(3) + "\"") << "the other account is untouched";

    // The operator's deletion, by any case of the name.
    std::string output;
    EXPECT_EQ(Operator({"accounts", "delete", "IRIS"}, output), 0) << output;
    EXPECT_EQ(Sql("SELECT count(*) FROM accounts").at(0), "0");
    EXPECT_EQ(Sql("SELECT count(*) FROM backups").at(0), "0");
    EXPECT_NE(Operator({"accounts", "delete", "iris"}, output), 0);
    EXPECT_FALSE(_client->CreateAccount("hugo").empty()) << "the name is free again";
}

TEST_P(BackupServer, NamesAreOneAccountRegardlessOfCaseAndOlderTwinsKeepTheirNames) {
    ASSERT_FALSE(_client->CreateAccount("kim").empty());
    EXPECT_EQ(_client->Send("POST", "/accounts", R"({"name":"KIM","password":"long enough"})").status, 409);
    const auto signIn = _client->Send("POST", "/sessions", R"({"name":"Kim","password":"correct horse"})");
    ASSERT_EQ(signIn.status, 201);
    EXPECT_EQ(nlohmann::json::parse(signIn.body)["name"], "kim");

    // A database of an older server, with three accounts whose names differ only in case and
    // a session it made.
    _server.reset();
    if (_db.empty()) {
        std::filesystem::remove(_data.Path() + "/backups.sqlite3");
        std::filesystem::remove(_data.Path() + "/backups.sqlite3-wal");
        std::filesystem::remove(_data.Path() + "/backups.sqlite3-shm");
    } else {
        Sql("DROP TABLE backups; DROP TABLE sessions; DROP TABLE accounts; DROP TABLE attempts; SELECT 1");
    }
    const std::string serial = _db.empty() ? "INTEGER" : "BIGSERIAL";
    Sql("CREATE TABLE accounts (id " + serial + " PRIMARY KEY, name TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL, "
        "backup_version BIGINT NOT NULL DEFAULT 0, created_at BIGINT NOT NULL); "
        "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, account_id BIGINT NOT NULL REFERENCES accounts(id), "
        "created_at BIGINT NOT NULL); "
        "CREATE TABLE backups (account_id BIGINT NOT NULL REFERENCES accounts(id), version BIGINT NOT NULL, "
        "data TEXT NOT NULL, stored_at BIGINT NOT NULL, PRIMARY KEY (account_id, version)); SELECT 1");
    const std::vector<std::string> twins = {"lee", "Lee", "LEE"};
    for (const auto& name : twins) {
        Sql("INSERT INTO accounts (name, password_hash, created_at) VALUES ('" + name + "', '" +
            *Crypto::HashPassword(name + " password") + "', 0); SELECT 1");
    }
    const std::string oldToken(64, 'c');
    Sql("INSERT INTO sessions VALUES (" + Quoted(oldToken) + ", (SELECT id FROM accounts WHERE name = 'Lee'), " +
        std::to_string(std::time(nullptr)) + "); SELECT 1");
    _server = StartServer(_data.Path());
    _client = std::make_unique<Client>(_server->Port(), _server->CaFile());

    for (const auto& name : twins) {
        const auto r = _client->Send("POST", "/sessions",
                                     nlohmann::json{{"name", name}, {"password", name + " password"}}.dump());
        ASSERT_EQ(r.status, 201) << name;
        EXPECT_EQ(nlohmann::json::parse(r.body)["name"], name);
    }
    const auto me = _client->Send("GET", "/sessions/me", "", {{"Authorization", "Bearer " + oldToken}});
    EXPECT_EQ(me.status, 200) << "the older server's session goes on";
    EXPECT_NE(me.body.find("\"Lee\""), std::string::npos);
    EXPECT_FALSE(SignIn("lEe", "lee password").empty()) << "another case is the oldest twin";
    EXPECT_EQ(_client->Send("POST", "/accounts", R"({"name":"leE","password":"long enough"})").status, 409);
    std::string output;
    ASSERT_EQ(Operator({"accounts", "delete", "lee"}, output), 0) << output;
    EXPECT_FALSE(SignIn("lEe", "Lee password").empty()) << "the next twin holds the name now";
    EXPECT_EQ(_client->Send("POST", "/accounts", R"({"name":"leE","password":"long enough"})").status, 409);
}

// Records as the game writes them, each with one value no game writes.
std::string Mutated(const std::function<void(PlayerStatistics&, NrbfValue&)>& change) {
    PlayerStatistics record;
    NrbfValue root = record.ToNrbf();
    change(record, root);
    if (root.children.empty()) root = record.ToNrbf();
    return Base64::Encode(NrbfWriter::Write(root));
}

TEST_P(BackupServer, OnlyRecordsTheGameRestoresAsTheyAreAreKept) {
    const std::string token = _client->CreateAccount("mona");
    const std::string good = MonoRecord("mono_complete");
    ASSERT_EQ(_client->GameData(StoreBody("mona", good), token).status, 200);
    using Change = std::function<void(PlayerStatistics&, NrbfValue&)>;
    const std::vector<std::pair<const char*, Change>> cases = {
        {"a country outside the enumeration",
         [](PlayerStatistics& p, NrbfValue& r) { p._clearCountry = static_cast<Enums::Country>(-58881), r = {}; }},
        {"a selected country that is no slot",
         [](PlayerStatistics& p, NrbfValue& r) { p._selectedCountry = Enums::Country::None, r = {}; }},
        {"a negative tier", [](PlayerStatistics& p, NrbfValue& r) { p._countryFoundTier[2] = -3, r = {}; }},
        {"a costume past the list", [](PlayerStatistics& p, NrbfValue& r) { p._selectedDressIndex = 99, r = {}; }},
        {"quizzes that are not lists of Int32",
         [](PlayerStatistics&, NrbfValue& r) { r.children[14] = NrbfList::FromInts({1, 2, 3}); }},
    };
    for (const auto& [what, change] : cases) {
        const auto r = _client->GameData(StoreBody("mona", Mutated(change)), token);
        EXPECT_EQ(r.status, 422) << what << ": " << r.body;
    }
    EXPECT_EQ(Fetch("mona", token).body, "\"" + good + "\"");

    // Random damage: whatever is kept, the game restores.
    const auto bytes = *Base64::Decode(good);
    std::mt19937 random(2024);
    int kept = 0;
    for (int i = 0; i < 40; ++i) {
        auto damaged = bytes;
        for (int n = 0; n < 3; ++n) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        if (_client->GameData(StoreBody("mona", Base64::Encode(damaged)), token).status != 200) continue;
        ++kept;
        const auto fetched = Fetch("mona", token);
        const auto back = Base64::Decode(fetched.body.substr(1, fetched.body.size() - 2));
        ASSERT_TRUE(back);
        NrbfDocument document;
        PlayerStatistics restored;
        std::string error;
        EXPECT_TRUE(NrbfReader::Read(*back, document, error) && PlayerStatistics::FromNrbf(document, restored, error))
            << "mutation " << i << ": " << error;
        EXPECT_EQ(restored.RangeProblem(), "") << "mutation " << i;
    }
    EXPECT_GT(kept, 0) << "damage to values alone still makes a record";
}

INSTANTIATE_TEST_SUITE_P(Storage, BackupServer, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace rovaro::server::test
