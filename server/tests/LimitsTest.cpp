// What one client may cost the server: password checks limited before their hash, sign-ups
// limited per address and in all, hashing bounded in memory and kept apart from other players'
// backups. Other clients are other loopback addresses (127.0.0.2, ...).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <nlohmann/json.hpp>

#include "Support.h"

namespace rovaro::server::test {
namespace {

using Clock = std::chrono::steady_clock;

// Built through the JSON library, so quotes and backslashes in a name or password are escaped. The
// tests post the same two fields to /accounts and to /sessions.
std::string Credentials(const std::string& name, const std::string& password) {
    return nlohmann::json{{"name", name}, {"password", password}}.dump();
}

// The statuses of `count` requests sent all at once, each on its own connection.
std::vector<long> AllAtOnce(const ServerProcess& server, int count, const std::string& target, const std::string& body,
                            const std::string& from = {}) {
    // Sized before a thread starts: each thread writes only its own element, so the vector needs
    // no lock and is never reallocated under a writer.
    std::vector<long> statuses(static_cast<std::size_t>(count));
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int i = 0; i < count; ++i) {
        // `i` is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because the threads are joined before this function returns.
        threads.emplace_back([&, i] {
            Client client(server.Port(), server.CaFile(), from);
            // A start line: each thread builds its client first, then spins until `count` threads
            // have done so. Without it the requests would be spread over the time the threads take
            // to start, and the limits would not be met by a burst.
            ready.fetch_add(1);
            while (ready.load() < count) std::this_thread::yield();
            statuses[static_cast<std::size_t>(i)] = client.Send("POST", target, body).status;
        });
    }
    for (auto& t : threads) t.join();
    return statuses;
}

// Runs its tests once for each storage named at the bottom. An empty `_db` stands for SQLite.
class Limits : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (std::string(GetParam()) == "postgresql") {
            PgCluster* cluster = PgCluster::Get();
            // A skip in SetUp keeps the test body from running as well, so no test goes on with an
            // empty `_db` and passes on SQLite under the PostgreSQL name.
            if (!cluster) GTEST_SKIP() << "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
            _db = cluster->NewDatabase();
        }
    }
    // `args` is taken by value so that --db can be added to the test's own options. Without --db
    // the server keeps its data in `_data`.
    std::unique_ptr<ServerProcess> Start(std::vector<std::string> args = {}) {
        if (!_db.empty()) args.insert(args.end(), {"--db", _db});
        return std::make_unique<ServerProcess>(_data.Path(), args);
    }
    TempDir _data;
    std::string _db;
};

TEST_P(Limits, FortyWrongPasswordsAtOnceGetAtMostFiveChecks) {
    auto server = Start();
    Client owner(server->Port(), server->CaFile());
    ASSERT_FALSE(owner.CreateAccount("nell", "right password").empty());
    const auto statuses = AllAtOnce(*server, 40, "/sessions", Credentials("nell", "wrong password"), "127.0.0.2");
    // 401 is a password checked; 429 refused before its hash, 503 the hashing was busy.
    const auto checked = std::count(statuses.begin(), statuses.end(), 401);
    // The two bounds belong together: a server that refused all forty would meet the upper one
    // alone.
    EXPECT_LE(checked, 5);
    EXPECT_GE(checked, 1);
    // The three statuses must add up to the forty sent, such as 5 + 35 + 0. A dropped connection
    // or a 500 would leave the sum short.
    EXPECT_EQ(checked + std::count(statuses.begin(), statuses.end(), 429) +
                  std::count(statuses.begin(), statuses.end(), 503),
              40);
    Client attacker(server->Port(), server->CaFile(), "127.0.0.2");
    // The right password this time: a 429 shows that the refusal does not depend on whether the
    // password fits.
    const auto refused = attacker.Send("POST", "/sessions", Credentials("nell", "right password"));
    EXPECT_EQ(refused.status, 429) << "that address has used up its checks of the name";
    // `at` throws when the header is absent, which fails the test just as a wait under one second
    // does.
    EXPECT_GE(std::stoi(refused.headers.at("retry-after")), 1);
    EXPECT_EQ(owner.Send("POST", "/sessions", Credentials("nell", "right password")).status, 201);
}

TEST_P(Limits, DuringAFloodFromElsewhereTheOwnerSignsInFromTheirAddress) {
    auto server = Start();
    Client owner(server->Port(), server->CaFile());
    ASSERT_FALSE(owner.CreateAccount("olga", "right password").empty());
    std::atomic<bool> stop{false};
    std::atomic<int> checked{0};
    std::vector<std::thread> attackers;
    // Eight addresses: five checks a minute each, were it not for the name's growing delay.
    for (int i = 0; i < 8; ++i) {
        attackers.emplace_back([&, i] {
            Client attacker(server->Port(), server->CaFile(), "127.0.0." + std::to_string(2 + i));
            // Each thread guesses without a pause until told to stop. A status of 0 means no
            // answer came, and leaving then keeps the thread from spinning on a dead connection.
            while (!stop) {
                const auto r = attacker.Send("POST", "/sessions", Credentials("olga", "guess " + std::to_string(i)));
                if (r.status == 401) ++checked;
                if (r.status == 0) break;
            }
        });
    }
    // Gives the flood time to spend its checks of the name. `stop` is set only after the owner's
    // answer is in, so the sign-in happens while the guessing still runs.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto signIn = owner.Send("POST", "/sessions", Credentials("olga", "right password"));
    stop = true;
    for (auto& t : attackers) t.join();
    EXPECT_EQ(signIn.status, 201) << signIn.body;
    // Five, then one after a second and one two seconds later: not the forty of eight addresses.
    EXPECT_LE(checked.load(), 8);
    // The upper bound leaves one to spare over the seven worked out above. This lower one shows
    // that the flood did reach the limit, for a flood that never got through would pass the upper
    // bound too.
    EXPECT_GE(checked.load(), 5);
}

TEST_P(Limits, SignUpsAreLimitedPerAddressAndInAll) {
    // Limits small enough to be reached by hand: three accounts for an address, five for the
    // server as a whole.
    auto server = Start({"--accounts-per-address", "3", "--accounts-per-hour", "5"});
    Client first(server->Port(), server->CaFile()), second(server->Port(), server->CaFile(), "127.0.0.2");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(first.CreateAccount("first" + std::to_string(i)).empty()) << i;
    EXPECT_EQ(first.Send("POST", "/accounts", Credentials("first3", "long enough")).status, 429);
    // The same address is at its limit, yet a taken name still gets 409, so the name is looked up
    // before the limit is applied.
    EXPECT_EQ(first.Send("POST", "/accounts", Credentials("first0", "long enough")).status, 409)
        << "a name taken is told so";
    // Two more make 3 + 2 = 5. That they succeed also shows that the 429 and the 409 above were
    // not counted, or the total would already be full.
    EXPECT_FALSE(second.CreateAccount("second0").empty());
    EXPECT_FALSE(second.CreateAccount("second1").empty());
    // The second address has made only two of its three, so it is the hourly total that refuses
    // this one.
    const auto full = second.Send("POST", "/accounts", Credentials("second2", "long enough"));
    EXPECT_EQ(full.status, 429) << "five this hour in all";
    EXPECT_TRUE(full.headers.count("retry-after"));
}

TEST_P(Limits, ASignInFloodLeavesOtherPlayersFetchesAlone) {
    auto server = Start();
    Client player(server->Port(), server->CaFile());
    const std::string token = player.CreateAccount("pia");
    ASSERT_EQ(player.GameData(StoreBody("pia", Record(1)), token).status, 200);
    // The flood signs in to another account than the one whose fetches are timed.
    ASSERT_FALSE(player.CreateAccount("quinn", "right password").empty());

    std::atomic<bool> stop{false};
    std::atomic<int> signedIn{0};
    std::vector<std::thread> flood;
    for (int i = 0; i < 64; ++i) {
        flood.emplace_back([&] {
            Client client(server->Port(), server->CaFile());
            while (!stop) {
                // The right password, so that a sign-in which gets its hash ends in 201 and can be
                // counted.
                const auto r = client.Send("POST", "/sessions", Credentials("quinn", "right password"));
                if (r.status == 201) ++signedIn;
                if (r.status == 0) break;
            }
        });
    }
    std::vector<double> seconds;
    const auto budget = Clock::now() + std::chrono::seconds(4);
    // The time is checked only before a fetch begins, so a slow one started near the end is still
    // waited for and measured.
    while (Clock::now() < budget) {
        const auto start = Clock::now();
        const auto r = player.GameData(FetchBody("pia"), token);
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        EXPECT_EQ(r.status, 200);
    }
    stop = true;
    for (auto& t : flood) t.join();
    // Had no sign-in gone through, the times would say nothing about fetches under hashing load.
    ASSERT_GT(signedIn.load(), 0);
    std::sort(seconds.begin(), seconds.end());
    // Needs the sorted order. With 200 samples this is index 190, with one sample index 0; the
    // index stays below the size.
    const double p95 = seconds[seconds.size() * 95 / 100];
    RecordProperty("fetch_p95_ms", std::to_string(p95 * 1000));
    // The game gives up on a fetch after 5 seconds.
    EXPECT_LT(seconds.back(), 5.0) << "p95 " << p95 * 1000 << " ms";
}

// The lambda puts the storage's name at the end of the test's name, where gtest would otherwise
// put 0 and 1.
INSTANTIATE_TEST_SUITE_P(Storage, Limits, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST(Hashing, TwoHundredSignUpsAtOnceStayWithinTheirMemory) {
    TempDir data;
    // All two hundred come from one address, so its limit is raised out of the way; a 429 would
    // break the sum below.
    ServerProcess server(data.Path(), {"--accounts-per-address", "1000"});
    std::vector<long> statuses(200);
    std::vector<std::thread> threads;
    std::atomic<int> ready{0};
    for (int i = 0; i < 200; ++i) {
        threads.emplace_back([&, i] {
            Client client(server.Port(), server.CaFile());
            ready.fetch_add(1);
            while (ready.load() < 200) std::this_thread::yield();
            // Each thread signs up a name of its own, so that none is answered 409.
            statuses[static_cast<std::size_t>(i)] =
                client.Send("POST", "/accounts", Credentials("crowd" + std::to_string(i), "long enough")).status;
        });
    }
    for (auto& t : threads) t.join();
    const auto created = std::count(statuses.begin(), statuses.end(), 201);
    EXPECT_GE(created, 1);
    EXPECT_EQ(created + std::count(statuses.begin(), statuses.end(), 503), 200);
    // Read while the server still runs and after the last answer, so the peak covers the whole
    // burst.
    const std::size_t peak = server.PeakMemory();
    RecordProperty("peak_mb", std::to_string(peak >> 20));
    // At 64 MiB each, six hashes at once take 384 MiB and seven would take 448. Two hundred
    // unbounded ones would need 12800.
    EXPECT_LT(peak, 400u << 20) << "each hash takes 64 MiB";
}

TEST(Postgres, TwoInstancesShareOneSignInLimit) {
    PgCluster* cluster = PgCluster::Get();
    if (!cluster) GTEST_SKIP() << "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
    const std::string db = cluster->NewDatabase();
    TempDir dataA, dataB;
    // Each instance has a folder of its own; the database is all they are given in common.
    ServerProcess a(dataA.Path(), {"--db", db});
    ServerProcess b(dataB.Path(), {"--db", db});
    Client onA(a.Port(), a.CaFile(), "127.0.0.2"), onB(b.Port(), b.CaFile(), "127.0.0.2");
    ASSERT_FALSE(Client(a.Port(), a.CaFile()).CreateAccount("rhea", "right password").empty());
    // A gets tries 0, 2 and 4, B gets 1 and 3. Neither has seen five itself, so the 429s that
    // follow on both can only come from a shared count.
    for (int i = 0; i < 5; ++i) {
        Client& on = i % 2 ? onB : onA;
        EXPECT_EQ(on.Send("POST", "/sessions", Credentials("rhea", "wrong password")).status, 401) << i;
    }
    EXPECT_EQ(onB.Send("POST", "/sessions", Credentials("rhea", "wrong password")).status, 429);
    EXPECT_EQ(onA.Send("POST", "/sessions", Credentials("rhea", "wrong password")).status, 429);
}

}  // namespace
}  // namespace rovaro::server::test
