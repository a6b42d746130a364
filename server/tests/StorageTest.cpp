// The storage itself, once on SQLite and once on a throwaway PostgreSQL: the paths a server
// request reaches seldom, such as a batch that names an account which is gone.
#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CookieTable.h"
#include "GameServer.h"
#include "Storage.h"
#include "Support.h"

namespace rovaro::server::test {
namespace {

class StorageTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        _loop = std::thread([this] { _io.run(); });
        std::string url;
        if (std::string(GetParam()) == "postgresql") {
            PgCluster* cluster = PgCluster::Get();
            if (!cluster) GTEST_SKIP() << "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
            url = cluster->NewDatabase();
        }
        _storage = OpenStorage(url, _data.Path());
        _url = url;
    }

    void TearDown() override {
        _work.reset();
        _io.stop();
        if (_loop.joinable()) _loop.join();
    }

    // The event loop that the lookups answer on, as a server's I/O thread; it outlives the storage.
    boost::asio::io_context _io;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> _work{_io.get_executor()};
    std::thread _loop;
    TempDir _data;
    std::string _url;  // empty for SQLite
    std::unique_ptr<Storage> _storage;
};

TEST_P(StorageTest, AccountsAndSessions) {
    const auto ann = _storage->CreateAccount("ann", "hash-a");
    ASSERT_TRUE(ann);
    EXPECT_FALSE(_storage->CreateAccount("ann", "hash-b")) << "the name is taken";
    const auto found = _storage->FindAccount("ann");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, ann->id);
    EXPECT_EQ(found->passwordHash, "hash-a");
    EXPECT_FALSE(_storage->FindAccount("bob"));

    _storage->CreateSession("token-1", ann->id);
    const auto session = _storage->FindSession("token-1");
    ASSERT_TRUE(session);
    EXPECT_EQ(session->id, ann->id);
    EXPECT_EQ(session->name, "ann");
    EXPECT_TRUE(_storage->DeleteSession("token-1"));
    EXPECT_FALSE(_storage->DeleteSession("token-1"));
    EXPECT_FALSE(_storage->FindSession("token-1"));
}

TEST_P(StorageTest, ABatchStoresEachKnownAccountAndKeepsTheLastBackups) {
    const auto ann = _storage->CreateAccount("ann", "h");
    const auto bob = _storage->CreateAccount("bob", "h");
    ASSERT_TRUE(ann && bob);
    EXPECT_FALSE(_storage->LatestBackup(ann->id));
    _storage->CreateSession("ann-token", ann->id);
    _storage->CreateSession("bob-token", bob->id);
    const auto none = _storage->FindSessionWithLatestBackup("ann-token");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->account.name, "ann");
    EXPECT_FALSE(none->latest) << "no backup yet";
    EXPECT_FALSE(_storage->FindSessionWithLatestBackup("no-such-token"));

    std::vector<StoreItem> items{{ann->id, "a1"}, {ann->id + bob->id + 100, "lost"}, {bob->id, "b1"}};
    for (int i = 2; i <= Storage::kHistory + 5; ++i) items.push_back({ann->id, "a" + std::to_string(i)});
    std::vector<bool> ok;
    _storage->StoreBatch(items, ok);
    ASSERT_EQ(ok.size(), items.size());
    for (std::size_t i = 0; i < ok.size(); ++i) EXPECT_EQ(ok[i], i != 1) << "item " << i;

    EXPECT_EQ(_storage->LatestBackup(ann->id), "a" + std::to_string(Storage::kHistory + 5));
    EXPECT_EQ(_storage->LatestBackup(bob->id), "b1");
    // The fetch's one-statement read finds the same newest backups.
    for (const auto& [token, latest] : {std::pair{"ann-token", "a" + std::to_string(Storage::kHistory + 5)},
                                        std::pair{"bob-token", std::string("b1")}}) {
        const auto found = _storage->FindSessionWithLatestBackup(token);
        ASSERT_TRUE(found) << token;
        EXPECT_EQ(found->latest, latest) << token;
    }
    const auto versions = _storage->ListBackups(ann->id);
    ASSERT_EQ(versions.size(), static_cast<std::size_t>(Storage::kHistory));
    EXPECT_EQ(versions.front().version, Storage::kHistory + 5);
    EXPECT_EQ(versions.back().version, 6);
    EXPECT_EQ(versions.front().size, 3u);
    EXPECT_GT(versions.front().storedAt, 0);
    EXPECT_EQ(_storage->Backup(ann->id, 6), "a6");
    EXPECT_FALSE(_storage->Backup(ann->id, 5)) << "beyond the history";
    EXPECT_FALSE(_storage->Backup(bob->id, 6));
}

// Batches that run at once on the same accounts, as the group commit's writers and other server
// instances run them, neither deadlock nor lose a version, and each keeps only the last backups.
TEST_P(StorageTest, ConcurrentBatchesOnTheSameAccountsKeepEveryVersionInOrder) {
    const auto ann = _storage->CreateAccount("ann", "h");
    const auto bob = _storage->CreateAccount("bob", "h");
    ASSERT_TRUE(ann && bob);
    constexpr int kThreads = 4, kBatches = 8;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int b = 0; b < kBatches; ++b) {
                // Both orders, as batches of different writers can hold the accounts.
                std::vector<StoreItem> items{{ann->id, "a"}, {bob->id, "b"}, {ann->id, "a"}};
                if ((t + b) % 2) std::swap(items[0], items[1]);
                std::vector<bool> ok;
                try {
                    _storage->StoreBatch(items, ok);
                } catch (const StorageUnavailable&) {
                    ++failures[static_cast<std::size_t>(t)];
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[static_cast<std::size_t>(t)], 0) << "thread " << t;
    for (const auto& [account, stores] : {std::pair{*ann, 2 * kThreads * kBatches}, std::pair{*bob, kThreads * kBatches}}) {
        const auto versions = _storage->ListBackups(account.id);
        ASSERT_EQ(versions.size(), static_cast<std::size_t>(Storage::kHistory)) << account.name;
        for (std::size_t i = 0; i < versions.size(); ++i)
            EXPECT_EQ(versions[i].version, stores - static_cast<std::int64_t>(i)) << account.name << " " << i;
    }
}

// Another instance's transaction that holds one account holds up only that account's stores:
// the rest of the batch is committed meanwhile.
TEST_P(StorageTest, AnAccountHeldElsewhereDelaysOnlyItsOwnStores) {
    if (_url.empty()) GTEST_SKIP() << "one SQLite writer holds the whole file";
    const auto ann = _storage->CreateAccount("ann", "h");
    const auto bob = _storage->CreateAccount("bob", "h");
    ASSERT_TRUE(ann && bob);
    pqxx::connection other(_url);
    pqxx::work holder(other);
    holder.exec("SELECT id FROM accounts WHERE id = " + std::to_string(ann->id) + " FOR UPDATE");

    std::vector<bool> ok;
    std::thread batch([&] { _storage->StoreBatch({{ann->id, "a1"}, {bob->id, "b1"}, {ann->id, "a2"}}, ok); });
    bool bobFirst = false;
    for (int i = 0; i < 3000 && !bobFirst; ++i) {
        bobFirst = _storage->LatestBackup(bob->id) == "b1";
        if (!bobFirst) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(bobFirst) << "bob's store waited for ann's lock";
    EXPECT_FALSE(_storage->LatestBackup(ann->id));
    holder.commit();
    batch.join();
    EXPECT_EQ(ok, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(_storage->LatestBackup(ann->id), "a2");
    const auto versions = _storage->ListBackups(ann->id);
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0].version, 2);
}

// A batch larger than one statement's share is written in parts, still as one transaction.
TEST_P(StorageTest, ABatchOfLargeRecordsIsStoredWhole) {
    const auto ann = _storage->CreateAccount("ann", "h");
    ASSERT_TRUE(ann);
    std::vector<StoreItem> items;
    for (int i = 0; i < 24; ++i) items.push_back({ann->id, std::string(1 << 20, static_cast<char>('A' + i))});
    std::vector<bool> ok;
    _storage->StoreBatch(items, ok);
    EXPECT_EQ(ok, std::vector<bool>(items.size(), true));
    const auto versions = _storage->ListBackups(ann->id);
    ASSERT_EQ(versions.size(), static_cast<std::size_t>(Storage::kHistory));
    EXPECT_EQ(versions.front().version, 24);
    EXPECT_EQ(versions.back().version, 5);
    EXPECT_EQ(_storage->Backup(ann->id, 5), items[4].data);
    EXPECT_EQ(_storage->LatestBackup(ann->id), items.back().data);
}

// The answers of lookups started together, gathered as they come from the storage's threads.
class Answers {
  public:
    explicit Answers(std::size_t count) : _found(count), _errors(count), _left(count) {}

    Storage::SessionDone For(std::size_t i) {
        return [this, i](std::optional<Storage::SessionBackup> found, std::exception_ptr failure) {
            std::string error;
            try {
                if (failure) std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                error = e.what();
                if (error.empty()) error = "failed";
            }
            std::lock_guard lock(_mutex);
            _found[i] = std::move(found);
            _errors[i] = std::move(error);
            if (--_left == 0) _done.notify_all();
        };
    }
    bool Wait() {
        std::unique_lock lock(_mutex);
        return _done.wait_for(lock, std::chrono::seconds(60), [this] { return _left == 0; });
    }
    const std::optional<Storage::SessionBackup>& Found(std::size_t i) const { return _found[i]; }
    const std::string& Error(std::size_t i) const { return _errors[i]; }

  private:
    std::mutex _mutex;
    std::condition_variable _done;
    std::vector<std::optional<Storage::SessionBackup>> _found;
    std::vector<std::string> _errors;
    std::size_t _left;
};

// Many lookups in flight at once, of several accounts, with and without the backup and of a
// token that is no session, each answered with its own token's account.
TEST_P(StorageTest, LookUpsInFlightAnswerEachTheirOwnToken) {
    constexpr int kAccounts = 6;  // the last has no backup; token kAccounts is no session
    std::vector<Account> accounts;
    for (int a = 0; a < kAccounts; ++a) {
        const auto account = _storage->CreateAccount("player" + std::to_string(a), "h");
        ASSERT_TRUE(account);
        accounts.push_back(*account);
        _storage->CreateSession("token-" + std::to_string(a), account->id);
        std::vector<bool> ok;
        if (a + 1 < kAccounts) _storage->StoreBatch({{account->id, "data-" + std::to_string(a)}}, ok);
    }
    constexpr std::size_t kLookups = 600, kThreads = 3;
    Answers answers(kLookups);
    auto token = [](std::size_t i) { return static_cast<int>(i % (kAccounts + 1)); };
    auto latest = [](std::size_t i) { return (i / (kAccounts + 1)) % 2 == 0; };
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t i = t; i < kLookups; i += kThreads)
                _storage->LookUpSession(_io.get_executor(), "token-" + std::to_string(token(i)), latest(i),
                                        answers.For(i));
        });
    }
    for (auto& t : threads) t.join();
    ASSERT_TRUE(answers.Wait()) << "lookups left unanswered";
    for (std::size_t i = 0; i < kLookups; ++i) {
        const int a = token(i);
        SCOPED_TRACE("lookup " + std::to_string(i) + " of token " + std::to_string(a));
        EXPECT_EQ(answers.Error(i), "");
        const auto& found = answers.Found(i);
        if (a == kAccounts) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->account.id, accounts[static_cast<std::size_t>(a)].id);
        EXPECT_EQ(found->account.name, "player" + std::to_string(a));
        EXPECT_GT(found->account.sessionUsedAt, 0);
        if (latest(i) && a + 1 < kAccounts)
            EXPECT_EQ(found->latest, "data-" + std::to_string(a));
        else
            EXPECT_FALSE(found->latest);
    }
}

// The lookups' connections cut while their statements wait in the database: once, and each is
// answered on a new connection with its own account; twice, and each is answered with the error,
// none with another's data.
TEST_P(StorageTest, LookUpsCutMidPipelineAreSentOnceMore) {
    if (_url.empty()) GTEST_SKIP() << "SQLite looks up in place";
    const auto ann = _storage->CreateAccount("ann", "h");
    const auto bob = _storage->CreateAccount("bob", "h");
    ASSERT_TRUE(ann && bob);
    _storage->CreateSession("ann-token", ann->id);
    _storage->CreateSession("bob-token", bob->id);
    std::vector<bool> ok;
    _storage->StoreBatch({{ann->id, "a1"}, {bob->id, "b1"}}, ok);
    pqxx::connection admin(_url);
    auto count = [&](const std::string& where) {
        return pqxx::nontransaction(admin)
            .exec1("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'rovaro-server lookups'" +
                   where)[0]
            .as<int>();
    };
    {
        // Every lane's connection opened, so that all of them hold statements below.
        Answers warm(64);
        for (std::size_t i = 0; i < 64; ++i)
            _storage->LookUpSession(_io.get_executor(), "ann-token", false, warm.For(i));
        ASSERT_TRUE(warm.Wait());
    }
    const int lanes = count("");
    ASSERT_GT(lanes, 0);

    struct Case {
        int cuts;
        bool answered;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(std::to_string(c.cuts) + " cuts");
        pqxx::connection locker(_url);
        pqxx::work hold(locker);
        hold.exec("LOCK TABLE sessions IN ACCESS EXCLUSIVE MODE");
        constexpr std::size_t kLookups = 40;
        Answers answers(kLookups);
        for (std::size_t i = 0; i < kLookups; ++i)
            _storage->LookUpSession(_io.get_executor(), i % 2 ? "bob-token" : "ann-token", true,
                                    answers.For(i));
        for (int cut = 0; cut < c.cuts; ++cut) {
            const std::string waiting = " AND wait_event_type = 'Lock'";
            for (int i = 0; i < 3000 && count(waiting) < lanes; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_EQ(count(waiting), lanes) << "the lookups never reached the database";
            pqxx::nontransaction(admin).exec(
                "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = "
                "'rovaro-server lookups'");
        }
        hold.commit();
        ASSERT_TRUE(answers.Wait()) << "lookups left unanswered";
        for (std::size_t i = 0; i < kLookups; ++i) {
            SCOPED_TRACE("lookup " + std::to_string(i));
            if (!c.answered) {
                EXPECT_NE(answers.Error(i), "");
                EXPECT_FALSE(answers.Found(i));
                continue;
            }
            EXPECT_EQ(answers.Error(i), "");
            ASSERT_TRUE(answers.Found(i));
            EXPECT_EQ(answers.Found(i)->account.name, i % 2 ? "bob" : "ann");
            EXPECT_EQ(answers.Found(i)->latest, i % 2 ? "b1" : "a1");
        }
    }
    // And the lanes are whole again afterwards.
    Answers after(8);
    for (std::size_t i = 0; i < 8; ++i)
        _storage->LookUpSession(_io.get_executor(), "bob-token", true, after.For(i));
    ASSERT_TRUE(after.Wait());
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(after.Found(i) ? after.Found(i)->latest : std::nullopt, "b1");
}

// A new database's tables have no statistics until autovacuum first analyzes them: stores and
// fetches find backups by key all the same, never by reading the whole table.
TEST_P(StorageTest, OnANewDatabaseBackupsAreFoundByKey) {
    if (_url.empty()) GTEST_SKIP() << "SQLite plans by its own rules";
    std::vector<StoreItem> items;
    for (int a = 0; a < 30; ++a) {
        const auto account = _storage->CreateAccount("player" + std::to_string(a), "h");
        ASSERT_TRUE(account);
        _storage->CreateSession("token-" + std::to_string(a), account->id);
        for (int i = 0; i < 3; ++i) items.push_back({account->id, "data"});
    }
    for (int batch = 0; batch < 8; ++batch) {
        std::vector<bool> ok;
        _storage->StoreBatch(items, ok);
        ASSERT_EQ(ok, std::vector<bool>(items.size(), true));
    }
    Answers answers(30);
    for (std::size_t a = 0; a < 30; ++a)
        _storage->LookUpSession(_io.get_executor(), "token-" + std::to_string(a), true, answers.For(a));
    ASSERT_TRUE(answers.Wait());
    // A connection reports what it read when it closes.
    TearDown();
    _storage.reset();
    pqxx::connection admin(_url);
    auto counts = [&] {
        return pqxx::nontransaction(admin).exec1(
            "SELECT seq_tup_read, COALESCE(idx_scan, 0), n_tup_ins FROM pg_stat_user_tables WHERE relname = "
            "'backups'");
    };
    const auto wanted = static_cast<std::int64_t>(8 * items.size());
    for (int i = 0; i < 300 && counts()[2].as<std::int64_t>() < wanted; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto row = counts();
    ASSERT_EQ(row[2].as<std::int64_t>(), wanted) << "the inserts were never reported";
    EXPECT_EQ(row[0].as<std::int64_t>(), 0) << "rows of backups read in whole-table scans";
    EXPECT_GT(row[1].as<std::int64_t>(), 0);
}

// PostgreSQL keeps the game route's cookies for every instance; SQLite leaves them to the
// process. Either way a cookie lives its time and no longer.
TEST_P(StorageTest, GameCookiesLiveTheirTimeWhereverTheyAreKept) {
    CookieTable* shared = _storage->SharedCookies();
    EXPECT_EQ(shared != nullptr, std::string(GetParam()) == "postgresql");
    if (shared) {
        // Each Add also clears what expired before the real now: the times are from here on.
        const std::int64_t t = std::time(nullptr) + 100;
        shared->Add("hash-1", t + 2000);
        shared->Add("hash-2", t + 1000);
        shared->Add("hash-2", t + 3000);  // authorized again: the later end counts
        EXPECT_TRUE(shared->IsLive("hash-1", t + 1999));
        EXPECT_FALSE(shared->IsLive("hash-1", t + 2000));
        EXPECT_TRUE(shared->IsLive("hash-2", t + 2500));
        EXPECT_FALSE(shared->IsLive("hash-3", t));
    }
    GameServer game(shared);
    const auto now = GameServer::Clock::now();
    const auto signedIn = game.Handle(R"(request={"api":"authorize","unique_id":"device-1"})", "", now);
    const std::string cookie = signedIn.setCookie.substr(0, signedIn.setCookie.find(';'));
    ASSERT_TRUE(cookie.starts_with("auth=")) << signedIn.body;
    const std::string test = R"(request={"api":"test"})";
    EXPECT_NE(game.Handle(test, cookie, now).body.find(R"("code":0)"), std::string::npos);
    EXPECT_NE(game.Handle(test, cookie, now + GameServer::kCookieLife - std::chrono::seconds(5)).body.find(R"("code":0)"),
              std::string::npos);
    EXPECT_EQ(game.Handle(test, cookie, now + GameServer::kCookieLife + std::chrono::seconds(1)).body.find(R"("code":0)"),
              std::string::npos);
    EXPECT_EQ(game.Handle(test, "auth=forged", now).body.find(R"("code":0)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Storage, StorageTest, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace rovaro::server::test
