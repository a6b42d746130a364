#pragma once
// The storage's queries, written once for both databases. SqliteStorage and PgStorage supply the
// connections, the transactions and the running of one statement; the SQL, the history's trimming
// and the reading of the rows are here.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "Storage.h"

namespace rovaro::server {

class SqlStorage : public Storage {
  public:
    std::optional<Account> CreateAccount(const std::string& name, const std::string& passwordHash) final;
    std::optional<Account> FindAccount(const std::string& name) final;
    bool DeleteAccount(std::int64_t accountId) final;
    void CreateSession(const std::string& tokenHash, std::int64_t accountId) final;
    std::optional<Account> FindSession(const std::string& tokenHash) final;
    void TouchSession(const std::string& tokenHash, std::int64_t now) final;
    using Storage::TouchSession;
    bool DeleteSession(const std::string& tokenHash) final;
    std::int64_t DeleteSessions(std::int64_t accountId) final;
    std::int64_t SweepSessions(std::int64_t now) final;
    void StoreBatch(const std::vector<StoreItem>& items, std::vector<bool>& ok) override;
    std::optional<std::string> LatestBackup(std::int64_t accountId) final;
    std::optional<SessionBackup> FindSessionWithLatestBackup(const std::string& tokenHash) final;
    std::vector<BackupVersion> ListBackups(std::int64_t accountId) final;
    std::optional<std::string> Backup(std::int64_t accountId, std::int64_t version) final;

    // What a database's side works with.
    // The value of one "?" of a statement.
    using Param = std::variant<std::int64_t, std::string_view>;

    class Row {
      public:
        virtual std::int64_t Int(int column) const = 0;
        virtual std::string Text(int column) const = 0;

      protected:
        ~Row() = default;
    };
    using RowHandler = std::function<void(const Row&)>;

    class Statements {
      public:
        // Runs `sql`, a string literal with a "?" for each of `params` in turn, hands each row it
        // answers to `onRow` and returns how many rows it changed.
        virtual std::int64_t Run(const char* sql, std::initializer_list<Param> params,
                                 const RowHandler& onRow = {}) = 0;

      protected:
        ~Statements() = default;
    };

    // Read and Write run each statement on its own; Batch runs all of `work` as one durable
    // transaction, which a throw from `work` rolls back.
    enum class Access { Read, Write, Batch };

  protected:
    virtual void With(Access access, const std::function<void(Statements&)>& work) = 0;

    // The session lookups, also sent as they stand by storages that run them their own way.
    // Parameters: the token's hash and the oldest last use that is still live (now less the life).
    // Rows: id, name, last_used.
    static constexpr const char* kFindSession =
        "SELECT a.id, a.name, s.last_used FROM sessions s JOIN accounts a ON a.id = s.account_id "
        "WHERE s.token_hash = ? AND s.last_used > ?";
    // Rows: id, name, whether there is a backup (0 or 1), its data, last_used. The newest backup
    // is the one of the account's own version counter, which a store raises in the transaction
    // that inserts it.
    static constexpr const char* kFindSessionWithLatest =
        "SELECT a.id, a.name, CASE WHEN b.account_id IS NULL THEN 0 ELSE 1 END, COALESCE(b.data, ''), "
        "s.last_used FROM sessions s JOIN accounts a ON a.id = s.account_id "
        "LEFT JOIN backups b ON b.account_id = a.id AND b.version = a.backup_version "
        "WHERE s.token_hash = ? AND s.last_used > ?";
    // Parameters: the time of use, the token's hash.
    static constexpr const char* kTouchSession = "UPDATE sessions SET last_used = ? WHERE token_hash = ?";

    // The tables, in the database's own words for an auto-numbered key and a 64-bit integer.
    static std::string Schema(std::string_view serialKey, std::string_view integer);
    // Brings tables that an older server made up to date; `hasColumn(table, column)` asks the
    // database. Run after Schema, in the same transaction.
    static void Upgrade(Statements& db, const std::function<bool(const char*, const char*)>& hasColumn);

    // The attempts kept in the database, for instances that share it.
    static std::string AttemptsSchema();
    class SharedAttempts final : public Attempts {
      public:
        explicit SharedAttempts(SqlStorage& storage) : _storage(storage) {}
        std::int64_t Take(const std::string& key, const Rule& rule, std::int64_t now) override;
        void Give(const std::string& key) override;
        void Mark(const std::string& key, std::int64_t now, std::int64_t life) override;
        bool Seen(const std::string& key, std::int64_t now) override;
        void Sweep(std::int64_t now) override;

      private:
        SqlStorage& _storage;
    };
};

}  // namespace rovaro::server
