#pragma once
// What the server keeps: accounts, sessions (by token hash) and each account's last backups.
// SqliteStorage and PgStorage implement it; every method may be called from many threads at once.
// A storage that cannot reach its database throws StorageUnavailable; the server answers 503 and
// tries again on the next request.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rovaro::server {

class CookieTable;

struct StorageUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Account {
    std::int64_t id = 0;
    std::string name;
    std::string passwordHash;
};

struct BackupVersion {
    std::int64_t version = 0;
    std::int64_t storedAt = 0;  // Unix seconds
    std::size_t size = 0;
};

struct StoreItem {
    std::int64_t accountId = 0;
    std::string data;
};

class Storage {
  public:
    static constexpr int kHistory = 20;

    virtual ~Storage() = default;

    // Nothing when the name is taken.
    virtual std::optional<Account> CreateAccount(const std::string& name, const std::string& passwordHash) = 0;
    virtual std::optional<Account> FindAccount(const std::string& name) = 0;

    virtual void CreateSession(const std::string& tokenHash, std::int64_t accountId) = 0;
    virtual std::optional<Account> FindSession(const std::string& tokenHash) = 0;
    // False when there was no such session.
    virtual bool DeleteSession(const std::string& tokenHash) = 0;

    // Stores each item as its account's newest backup and drops the ones beyond the history,
    // durably; ok[i] tells whether item i was stored (false: no such account). One account's
    // items are stored together, in their order. Throws when the database failed; then ok[i]
    // still tells which items were committed before the failure.
    virtual void StoreBatch(const std::vector<StoreItem>& items, std::vector<bool>& ok) = 0;
    virtual std::optional<std::string> LatestBackup(std::int64_t accountId) = 0;
    // A fetch's two reads in one statement: the session's account and its newest backup (none
    // when it has none yet). Nothing when the token is no session.
    struct SessionBackup {
        Account account;
        std::optional<std::string> latest;
    };
    virtual std::optional<SessionBackup> FindSessionWithLatestBackup(const std::string& tokenHash) = 0;

    // Newest first.
    virtual std::vector<BackupVersion> ListBackups(std::int64_t accountId) = 0;
    virtual std::optional<std::string> Backup(std::int64_t accountId, std::int64_t version) = 0;

    // How many writer threads the group commit should run.
    virtual int Writers() const = 0;
    // True when reads answer in microseconds (a local file), so they need not leave the I/O threads.
    virtual bool QuickReads() const = 0;
    // The game route's cookie table when server instances share this database; nothing when
    // one process is all there is, which keeps the cookies in its memory.
    virtual CookieTable* SharedCookies() { return nullptr; }
};

// "postgresql://..." opens PostgreSQL; otherwise the SQLite file in the data folder. `threads` is
// how many threads may use it at once besides the group commit (PostgreSQL's pool size).
std::unique_ptr<Storage> OpenStorage(const std::string& dbUrl, const std::string& dataDir, int threads = 4);

}  // namespace rovaro::server
