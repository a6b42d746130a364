#pragma once
// What the server keeps: accounts, sessions (by token hash) and each account's last backups.
// SqliteStorage and PgStorage implement it; every method may be called from many threads at once.
// A storage that cannot reach its database throws StorageUnavailable; the server answers 503 and
// tries again on the next request.

#include <boost/asio/any_io_executor.hpp>

#include <cstdint>
#include <exception>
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
    // For an account found by a session: when the session was last used (Unix seconds).
    std::int64_t sessionUsedAt = 0;
};

// Counts of recent attempts by key (a hash of what is limited: a name, an address, both), for
// the limits on sign-ins and sign-ups. A PostgreSQL storage keeps them in its database so that
// every instance on it shares them; SQLite's stay in the process.
class Attempts {
  public:
    struct Rule {
        int limit = 5;               // attempts in a window
        std::int64_t window = 60;    // seconds
        // After this many attempts in the window each next one waits 1, 2, 4 ... seconds after
        // the last, up to maxDelay.
        int free = 1 << 30;
        std::int64_t maxDelay = 0;
    };
    virtual ~Attempts() = default;
    // Takes one attempt at `now` (Unix seconds): 0 when taken, otherwise the seconds until one
    // may be. Atomic: of many at once, at most what the rule allows are taken.
    virtual std::int64_t Take(const std::string& key, const Rule& rule, std::int64_t now) = 0;
    // Gives back an attempt taken that turned out not to count (the right password).
    virtual void Give(const std::string& key) = 0;
    // Remembers the key until `now + life`, and whether it is remembered at `now`.
    virtual void Mark(const std::string& key, std::int64_t now, std::int64_t life) = 0;
    virtual bool Seen(const std::string& key, std::int64_t now) = 0;
    // Forgets keys whose windows and delays are over.
    virtual void Sweep(std::int64_t now) = 0;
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

    static constexpr int kMaxSessions = 20;

    // Names are unique regardless of case. Nothing when the name is taken in any case.
    virtual std::optional<Account> CreateAccount(const std::string& name, const std::string& passwordHash) = 0;
    // The account of exactly this name, else the one that holds the name in another case.
    virtual std::optional<Account> FindAccount(const std::string& name) = 0;
    // Removes the account with its sessions and backups in one transaction; false when none.
    virtual bool DeleteAccount(std::int64_t accountId) = 0;

    // A new session; beyond kMaxSessions of the account the oldest end.
    virtual void CreateSession(const std::string& tokenHash, std::int64_t accountId) = 0;
    // A session used within the session life (SetSessionLife).
    virtual std::optional<Account> FindSession(const std::string& tokenHash) = 0;
    // Marks the session used at `now`.
    virtual void TouchSession(const std::string& tokenHash, std::int64_t now) = 0;
    // False when there was no such session.
    virtual bool DeleteSession(const std::string& tokenHash) = 0;
    // Ends every session of the account; how many there were.
    virtual std::int64_t DeleteSessions(std::int64_t accountId) = 0;
    // Removes the sessions unused for longer than the session life; how many.
    virtual std::int64_t SweepSessions(std::int64_t now) = 0;
    // Seconds without use after which a session ends (default 90 days). Set before serving.
    void SetSessionLife(std::int64_t seconds) { _sessionLife = seconds; }
    std::int64_t SessionLife() const { return _sessionLife; }

    virtual Attempts& RecentAttempts() = 0;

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
    // FindSession (with `latest`, FindSessionWithLatestBackup) without the caller waiting: `done`
    // is called once with what was found or with the exception the lookup failed with, on the
    // event loop of `where` (the caller's), and must not wait itself. By default the lookup runs
    // in place.
    using SessionDone = std::function<void(std::optional<SessionBackup>, std::exception_ptr)>;
    virtual void LookUpSession(const boost::asio::any_io_executor& where, const std::string& tokenHash, bool latest,
                               SessionDone done);
    // True when LookUpSession answers later on the caller's event loop, so that a caller there
    // may use it without waiting on the database.
    virtual bool AsyncLookUps() const { return false; }
    // TouchSession without the caller waiting, like LookUpSession: `done` hears the exception
    // it failed with, or nothing.
    virtual void TouchSession(const boost::asio::any_io_executor& where, const std::string& tokenHash,
                              std::int64_t now, std::function<void(std::exception_ptr)> done);
    // Drops the lookups still unanswered, once the event loops have stopped for good.
    virtual void EndLookUps() {}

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

  protected:
    std::int64_t _sessionLife = 90 * 86400;
};

// The attempts of a single process, in memory.
std::unique_ptr<Attempts> MemoryAttempts();

// "postgresql://..." opens PostgreSQL; otherwise the SQLite file in the data folder. `threads` is
// how many threads may use it at once besides the group commit (PostgreSQL's pool size).
std::unique_ptr<Storage> OpenStorage(const std::string& dbUrl, const std::string& dataDir, int threads = 4);

}  // namespace rovaro::server
