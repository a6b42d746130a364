// Server instances on one PostgreSQL as a deployment runs them: what one instance keeps, another
// knows; a restart of the database is no error for the requests that come once it is back.

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <ctime>
#include <map>
#include <thread>
#include <vector>

#include "CookieTable.h"
#include "Storage.h"
#include "Support.h"

namespace rovaro::server::test {
namespace {

// Gives each test a new database, so rows and names do not carry over. The cluster is kept as well
// because one test stops and starts it.
class SharedDatabase : public ::testing::Test {
  protected:
    void SetUp() override {
        _cluster = PgCluster::Get();
        if (!_cluster) GTEST_SKIP() << "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
        _db = _cluster->NewDatabase();
    }

    PgCluster* _cluster = nullptr;
    std::string _db;
};

// Cuts the header down to what a client sends back: "auth=ab; Path=/" gives "auth=ab". Without a
// ';' the whole value is returned, without the header an empty string, which the caller's check
// for "auth=" then rejects.
std::string CookieOf(const Response& r) {
    const auto it = r.headers.find("set-cookie");
    return it == r.headers.end() ? std::string() : it->second.substr(0, it->second.find(';'));
}

TEST_F(SharedDatabase, TwoInstancesShareTheGameRouteCookies) {
    TempDir dataA, dataB;
    ServerProcess a(dataA.Path(), {"--db", _db});
    ServerProcess b(dataB.Path(), {"--db", _db});
    Client onA(a.Port(), a.CaFile()), onB(b.Port(), b.CaFile());
    const std::map<std::string, std::string> form{{"Content-Type", "application/x-www-form-urlencoded"}};
    const auto signedIn = onA.Send("POST", "/game", R"(request={"api":"authorize","unique_id":"device-7"})", form);
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    const std::string cookie = CookieOf(signedIn);
    ASSERT_TRUE(cookie.starts_with("auth=")) << signedIn.body;

    auto test = [&](Client& client, const std::string& cookieHeader) {
        // Copied, so that the cookie of one call does not stay in the shared `form` headers.
        auto headers = form;
        headers["Cookie"] = cookieHeader;
        return client.Send("POST", "/game", R"(request={"api":"test"})", headers).body;
    };
    EXPECT_EQ(test(onB, cookie), R"({"code":0,"data":{}})") << "set on one instance, known on the other";
    EXPECT_EQ(test(onA, cookie), R"({"code":0,"data":{}})");
    // Sixty-four letters that no instance handed out: an unknown cookie gets code 1.
    EXPECT_NE(test(onB, "auth=" + std::string(64, 'f')).find(R"("code":1)"), std::string::npos);
    // The table holds the cookie's hash, not the cookie.
    a.Stop();
    // A new process on the old folder and database. The cookie it is asked about was handed out by
    // the process before it, so it cannot come from memory.
    ServerProcess again(dataA.Path(), {"--db", _db});
    Client onAgain(again.Port(), again.CaFile());
    EXPECT_EQ(test(onAgain, cookie), R"({"code":0,"data":{}})") << "a restarted instance still knows it";
}

TEST_F(SharedDatabase, TheGameCookiesStopAtTheCapLosingTheExpiredThenTheOldest) {
    TempDir data;
    auto storage = OpenStorage(_db, data.Path());
    CookieTable& cookies = *storage->SharedCookies();
    // The clock is read once and the times below count from it, so the expected order does not
    // shift while the table fills.
    const std::int64_t now = std::time(nullptr), cap = CookieTable::kMaxCookies;
    pqxx::connection db(_db);
    // Sign-ins of other instances, in one statement: PREFIXi ends at `end` + i.
    auto fill = [&](const std::string& prefix, std::int64_t count, std::int64_t end) {
        pqxx::work w(db);
        // Ends grow with i: `live-1` ends at now + 1001, `live-2` one second later. ORDER BY
        // inserts them in that same order, so the row that ends first is also the one that came
        // first.
        w.exec_params("INSERT INTO game_cookies (hash, expires_at) "
                      "SELECT $1 || i, $2 + i FROM generate_series(1, $3) AS i ORDER BY i",
                      prefix, end, count);
        w.commit();
    };
    auto rows = [&] {
        // This and `fill` share one connection. pqxx allows a connection only one open
        // transaction, so each lives no longer than its call.
        pqxx::nontransaction w(db);
        return w.exec1("SELECT count(*) FROM game_cookies")[0].as<std::int64_t>();
    };
    auto live = [&](const std::string& hash) { return cookies.IsLive(hash, now); };

    fill("expired-", 10, now - 60);
    // 10 expired and cap - 11 live make cap - 1 rows, one short of full.
    fill("live-", cap - 11, now + 1000);
    cookies.Add("new-1", now + 3600);
    // Clearing ten and adding one leaves cap - 11 + 1 = cap - 10. Had the expired stayed, there
    // would be cap rows.
    EXPECT_EQ(rows(), cap - 10) << "the expired went first";
    EXPECT_TRUE(live("live-1"));

    // Ten more fill the table exactly, and none of its rows has expired.
    fill("more-", 10, now + 2000);
    ASSERT_EQ(rows(), cap);
    cookies.Add("new-2", now + 3600);
    EXPECT_EQ(rows(), cap);
    // With nothing expired to clear, one live row has to go for each one added: first `live-1`,
    // then `live-2` for the next Add.
    EXPECT_FALSE(live("live-1")) << "the oldest made room";
    cookies.Add("new-3", now + 3600);
    EXPECT_EQ(rows(), cap);
    EXPECT_FALSE(live("live-2"));
    // The neighbours of what was removed, and the newcomers, are still there: each Add took one
    // row and no more.
    for (const char* hash : {"live-3", "more-10", "new-1", "new-2", "new-3"}) EXPECT_TRUE(live(hash)) << hash;
}

TEST_F(SharedDatabase, ARestartCostsNoRequestThatArrivesAfterIt) {
    TempDir data;
    ServerProcess server(data.Path(), {"--db", _db});
    constexpr int kClients = 4;
    std::vector<std::string> tokens;
    {
        // This client is gone before the rounds begin; each round opens connections of its own.
        Client client(server.Port(), server.CaFile());
        for (int i = 0; i < kClients; ++i) {
            tokens.push_back(client.CreateAccount("lena" + std::to_string(i)));
            ASSERT_FALSE(tokens.back().empty());
        }
    }
    // Each client's requests in turn: fetch, store, the session, a sign-in, the game route.
    auto run = [&](int round, std::vector<std::vector<long>>& statuses) {
        std::vector<std::thread> threads;
        for (int i = 0; i < kClients; ++i) {
            threads.emplace_back([&, i] {
                Client client(server.Port(), server.CaFile());
                const std::string name = "lena" + std::to_string(i);
                const std::string& token = tokens[static_cast<std::size_t>(i)];
                // Each thread appends only to its own list, so no lock is needed. A list begins
                // empty and must be a new one for each round.
                auto& out = statuses[static_cast<std::size_t>(i)];
                out.push_back(client.GameData(FetchBody(name), token).status);
                out.push_back(client.GameData(StoreBody(name, Record(round)), token).status);
                out.push_back(client.Send("GET", "/sessions/me", "", {{"Authorization", "Bearer " + token}}).status);
                out.push_back(
                    client.Send("POST", "/sessions", R"({"name":")" + name + R"(","password":"correct horse"})").status);
                out.push_back(client.Send("POST", "/game", R"(request={"api":"authorize","unique_id":"d"})").status);
                out.push_back(client.GameData(FetchBody(name), token).status);
            });
        }
        for (auto& t : threads) t.join();
    };
    // In the order of the requests in `run`; the 201 in fourth place is the sign-in.
    const std::vector<long> expected{200, 200, 200, 201, 200, 200};
    // The first round leaves several connections in the pool; the restart breaks all of them.
    std::vector<std::vector<long>> before(kClients), after(kClients);
    run(1, before);
    // If the first round already fails, the restart has nothing to show, so the test stops here.
    for (const auto& s : before) ASSERT_EQ(s, expected);
    _cluster->Stop();
    _cluster->Start();
    // Nothing here tries a request again, so the server itself has to replace its broken
    // connections before it answers.
    run(2, after);
    for (int i = 0; i < kClients; ++i) EXPECT_EQ(after[static_cast<std::size_t>(i)], expected) << "client " << i;
    Client client(server.Port(), server.CaFile());
    const auto body = client.GameData(FetchBody("lena0"), tokens[0]).body;
    // Takes off the quotes of the JSON string. The marker is the number given to Record, here the
    // round, so 2 means the second round's store was kept and is served.
    EXPECT_EQ(RecordMarker(body.substr(1, body.size() - 2)), 2) << "the store after the restart is the newest";
}

}  // namespace
}  // namespace rovaro::server::test
