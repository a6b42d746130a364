#pragma once
// PostgreSQL through libpqxx, for many stateless server processes on one database. Connections
// come from a pool; one that breaks is dropped and a new one is made on the next request, so the
// server carries on when the database is back.

#include <pqxx/connection>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Storage.h"


namespace rovaro::server {

class PgStorage final : public Storage {
  public:
    // Throws StorageUnavailable when the database cannot be reached or set up.
    explicit PgStorage(std::string url);
    ~PgStorage() override;

    std::optional<Account> CreateAccount(const std::string& name, const std::string& passwordHash) override;
    std::optional<Account> FindAccount(const std::string& name) override;
    void CreateSession(const std::string& tokenHash, std::int64_t accountId) override;
    std::optional<Account> FindSession(const std::string& tokenHash) override;
    bool DeleteSession(const std::string& tokenHash) override;
    void StoreBatch(const std::vector<StoreItem>& items, std::vector<bool>& ok) override;
    std::optional<std::string> LatestBackup(std::int64_t accountId) override;
    std::vector<BackupVersion> ListBackups(std::int64_t accountId) override;
    std::optional<std::string> Backup(std::int64_t accountId, std::int64_t version) override;
    bool QuickReads() const override { return false; }
    int Writers() const override { return 4; }

  private:
    std::string _url;
    std::mutex _mutex;
    std::vector<std::unique_ptr<pqxx::connection>> _idle;

    template <typename F>
    auto With(F&& work);
};

}  // namespace rovaro::server
