#pragma once
// PostgreSQL through libpqxx, for many stateless server processes on one database. Connections
// come from a pool; one that breaks is dropped and a new one is made on the next request, so the
// server carries on when the database is back.

#include <pqxx/connection>
#include <pqxx/transaction>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SqlStorage.h"

namespace rovaro::server {

class PgStorage final : public SqlStorage {
  public:
    // Throws StorageUnavailable when the database cannot be reached or set up.
    explicit PgStorage(std::string url);
    ~PgStorage() override;

    bool QuickReads() const override { return false; }
    int Writers() const override { return 4; }
    Attempts& RecentAttempts() override { return _attempts; }

  private:
    std::string _url;
    std::mutex _mutex;
    std::vector<std::unique_ptr<pqxx::connection>> _idle;
    SharedAttempts _attempts{*this};

    // The attempts' table and what older servers' tables lack, in the start's transaction.
    static void Upgrade(pqxx::work& w);

    void With(Access access, const std::function<void(Statements&)>& work) override;
    template <typename F>
    void WithConnection(F&& work);
};

}  // namespace rovaro::server
