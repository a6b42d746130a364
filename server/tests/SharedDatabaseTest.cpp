// Server instances on one PostgreSQL as a deployment runs them: what one instance keeps, another
// knows; a restart of the database is no error for the requests that come once it is back.

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "Support.h"

namespace rovaro::server::test {
namespace {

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
        auto headers = form;
        headers["Cookie"] = cookieHeader;
        return client.Send("POST", "/game", R"(request={"api":"test"})", headers).body;
    };
    EXPECT_EQ(test(onB, cookie), R"({"code":0,"data":{}})") << "set on one instance, known on the other";
    EXPECT_EQ(test(onA, cookie), R"({"code":0,"data":{}})");
    EXPECT_NE(test(onB, "auth=" + std::string(64, 'f')).find(R"("code":1)"), std::string::npos);
    // The table holds the cookie's hash, not the cookie.
    a.Stop();
    ServerProcess again(dataA.Path(), {"--db", _db});
    Client onAgain(again.Port(), again.CaFile());
    EXPECT_EQ(test(onAgain, cookie), R"({"code":0,"data":{}})") << "a restarted instance still knows it";
}

TEST_F(SharedDatabase, ARestartCostsNoRequestThatArrivesAfterIt) {
    TempDir data;
    ServerProcess server(data.Path(), {"--db", _db});
    constexpr int kClients = 4;
    std::vector<std::string> tokens;
    {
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
    const std::vector<long> expected{200, 200, 200, 201, 200, 200};
    // The first round leaves several connections in the pool; the restart breaks all of them.
    std::vector<std::vector<long>> before(kClients), after(kClients);
    run(1, before);
    for (const auto& s : before) ASSERT_EQ(s, expected);
    _cluster->Stop();
    _cluster->Start();
    run(2, after);
    for (int i = 0; i < kClients; ++i) EXPECT_EQ(after[static_cast<std::size_t>(i)], expected) << "client " << i;
    Client client(server.Port(), server.CaFile());
    const auto body = client.GameData(FetchBody("lena0"), tokens[0]).body;
    EXPECT_EQ(RecordMarker(body.substr(1, body.size() - 2)), 2) << "the store after the restart is the newest";
}

}  // namespace
}  // namespace rovaro::server::test
