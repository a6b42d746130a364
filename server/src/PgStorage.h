#pragma once
// PostgreSQL through libpqxx, for many stateless server processes on one database. Connections
// come from a pool as large as the threads that use it, each with its statements prepared once.
// A connection that broke (the database restarted, a network cut) is dropped with every idle one
// opened before it, and the request runs once more on a new connection before it fails. The
// requests' session lookups and a fetch's backup go through a pipeline of their own instead
// (PgStoragePipeline.h), so that no thread waits on each of them.

#include <pqxx/transaction>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CookieTable.h"
#include "PgStoragePipeline.h"
#include "SqlStorage.h"

namespace rovaro::server {

class PgStorage final : public SqlStorage {
  public:
    // `connections` is how many threads may use the storage at once besides the group commit's
    // writers. Throws StorageUnavailable when the database cannot be reached or set up.
    PgStorage(std::string url, int connections);
    ~PgStorage() override;

    bool QuickReads() const override { return false; }
    bool AsyncLookUps() const override { return true; }
    void LookUpSession(const boost::asio::any_io_executor& where, const std::string& tokenHash, bool latest,
                       SessionDone done) override;
    void TouchSession(const boost::asio::any_io_executor& where, const std::string& tokenHash, std::int64_t now,
                      std::function<void(std::exception_ptr)> done) override;
    void EndLookUps() override { _lookups->End(); }
    using SqlStorage::TouchSession;
    int Writers() const override { return kWriters; }
    CookieTable* SharedCookies() override { return _cookies.get(); }
    Attempts& RecentAttempts() override { return _attempts; }

    // The batch in few statements: the accounts' rows that no other transaction holds are
    // locked without waiting, then each item's version, insert and the history's trimming go as
    // arrays in one statement. Items whose accounts another transaction held follow in a second
    // transaction that waits for them.
    void StoreBatch(const std::vector<StoreItem>& items, std::vector<bool>& ok) override;

    class Connection;

  private:
    class Cookies;
    static constexpr int kWriters = 4;

    std::string _url;
    std::size_t _capacity;
    std::mutex _mutex;
    std::condition_variable _freed;
    std::vector<std::unique_ptr<Connection>> _idle;
    std::size_t _open = 0;
    // Raised each time a connection is found broken: idle ones from before are not used again.
    std::uint64_t _generation = 0;
    std::unique_ptr<CookieTable> _cookies;
    SharedAttempts _attempts{*this};
    std::unique_ptr<PgPipeline> _lookups;

    // The attempts' table and what older servers' tables lack, in the start's transaction.
    static void Upgrade(Connection& c, pqxx::work& w);

    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> connection, bool broken);
    void With(Access access, const std::function<void(Statements&)>& work) override;
    template <typename F>
    void WithConnection(F&& work);
};

}  // namespace rovaro::server
