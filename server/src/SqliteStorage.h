#pragma once
// The embedded database: one SQLite file in WAL mode with synchronous=FULL, so a store answered
// as done survives a power cut. Connections come from a small pool, each with its statements
// prepared once.

#include <mutex>
#include <string>
#include <vector>

#include "Storage.h"

struct sqlite3;

namespace rovaro::server {

class SqliteStorage final : public Storage {
  public:
    // Throws StorageUnavailable when the file cannot be opened or set up.
    explicit SqliteStorage(std::string path);
    ~SqliteStorage() override;

    std::optional<Account> CreateAccount(const std::string& name, const std::string& passwordHash) override;
    std::optional<Account> FindAccount(const std::string& name) override;
    void CreateSession(const std::string& tokenHash, std::int64_t accountId) override;
    std::optional<Account> FindSession(const std::string& tokenHash) override;
    bool DeleteSession(const std::string& tokenHash) override;
    void StoreBatch(const std::vector<StoreItem>& items, std::vector<bool>& ok) override;
    std::optional<std::string> LatestBackup(std::int64_t accountId) override;
    std::vector<BackupVersion> ListBackups(std::int64_t accountId) override;
    std::optional<std::string> Backup(std::int64_t accountId, std::int64_t version) override;
    bool QuickReads() const override { return true; }
    int Writers() const override { return 1; }

    class Connection;

  private:
    std::string _path;
    std::mutex _mutex;
    std::vector<Connection*> _idle;

    struct Lease;
    Lease Acquire();
    void Release(Connection* connection);
};

}  // namespace rovaro::server
