// The storage itself, once on SQLite and once on a throwaway PostgreSQL: the paths a server
// request reaches seldom, such as a batch that names an account which is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Storage.h"
#include "Support.h"

namespace rovaro::server::test {
namespace {

class StorageTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        std::string url;
        if (std::string(GetParam()) == "postgresql") {
            PgCluster* cluster = PgCluster::Get();
            if (!cluster) GTEST_SKIP() << "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
            url = cluster->NewDatabase();
        }
        _storage = OpenStorage(url, _data.Path());
    }

    TempDir _data;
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

INSTANTIATE_TEST_SUITE_P(Storage, StorageTest, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace rovaro::server::test
