#include "SqlStorage.h"

#include <chrono>

namespace rovaro::server {

namespace {

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::string SqlStorage::Schema(std::string_view serialKey, std::string_view integer) {
    const std::string n(integer);
    return "\nCREATE TABLE IF NOT EXISTS accounts (\n"
           "  id " + std::string(serialKey) + " PRIMARY KEY,\n"
           "  name TEXT NOT NULL UNIQUE,\n"
           "  password_hash TEXT NOT NULL,\n"
           "  backup_version " + n + " NOT NULL DEFAULT 0,\n"
           "  created_at " + n + " NOT NULL);\n"
           "CREATE TABLE IF NOT EXISTS sessions (\n"
           "  token_hash TEXT PRIMARY KEY,\n"
           "  account_id " + n + " NOT NULL REFERENCES accounts(id),\n"
           "  created_at " + n + " NOT NULL);\n"
           "CREATE TABLE IF NOT EXISTS backups (\n"
           "  account_id " + n + " NOT NULL REFERENCES accounts(id),\n"
           "  version " + n + " NOT NULL,\n"
           "  data TEXT NOT NULL,\n"
           "  stored_at " + n + " NOT NULL,\n"
           "  PRIMARY KEY (account_id, version));\n";
}

std::optional<Account> SqlStorage::CreateAccount(const std::string& name, const std::string& passwordHash) {
    std::optional<Account> account;
    With(Access::Write, [&](Statements& db) {
        db.Run("INSERT INTO accounts (name, password_hash, created_at) VALUES (?, ?, ?) "
               "ON CONFLICT (name) DO NOTHING RETURNING id",
               {name, passwordHash, Now()}, [&](const Row& row) { account = Account{row.Int(0), name, passwordHash}; });
    });
    return account;
}

std::optional<Account> SqlStorage::FindAccount(const std::string& name) {
    std::optional<Account> account;
    With(Access::Read, [&](Statements& db) {
        db.Run("SELECT id, password_hash FROM accounts WHERE name = ?", {name},
               [&](const Row& row) { account = Account{row.Int(0), name, row.Text(1)}; });
    });
    return account;
}

void SqlStorage::CreateSession(const std::string& tokenHash, std::int64_t accountId) {
    With(Access::Write, [&](Statements& db) {
        db.Run("INSERT INTO sessions (token_hash, account_id, created_at) VALUES (?, ?, ?)",
               {tokenHash, accountId, Now()});
    });
}

std::optional<Account> SqlStorage::FindSession(const std::string& tokenHash) {
    std::optional<Account> account;
    With(Access::Read, [&](Statements& db) {
        db.Run("SELECT a.id, a.name FROM sessions s JOIN accounts a ON a.id = s.account_id WHERE s.token_hash = ?",
               {tokenHash}, [&](const Row& row) { account = Account{row.Int(0), row.Text(1), {}}; });
    });
    return account;
}

bool SqlStorage::DeleteSession(const std::string& tokenHash) {
    std::int64_t deleted = 0;
    With(Access::Write,
         [&](Statements& db) { deleted = db.Run("DELETE FROM sessions WHERE token_hash = ?", {tokenHash}); });
    return deleted > 0;
}

void SqlStorage::StoreBatch(const std::vector<StoreItem>& items, std::vector<bool>& ok) {
    ok.assign(items.size(), false);
    std::vector<bool> stored(items.size(), false);
    With(Access::Batch, [&](Statements& db) {
        const std::int64_t now = Now();
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::optional<std::int64_t> version;
            db.Run("UPDATE accounts SET backup_version = backup_version + 1 WHERE id = ? RETURNING backup_version",
                   {items[i].accountId}, [&](const Row& row) { version = row.Int(0); });
            if (!version) continue;
            db.Run("INSERT INTO backups (account_id, version, data, stored_at) VALUES (?, ?, ?, ?)",
                   {items[i].accountId, *version, items[i].data, now});
            db.Run("DELETE FROM backups WHERE account_id = ? AND version <= ?",
                   {items[i].accountId, *version - kHistory});
            stored[i] = true;
        }
    });
    ok = stored;
}

std::optional<std::string> SqlStorage::LatestBackup(std::int64_t accountId) {
    std::optional<std::string> data;
    With(Access::Read, [&](Statements& db) {
        db.Run("SELECT data FROM backups WHERE account_id = ? ORDER BY version DESC LIMIT 1", {accountId},
               [&](const Row& row) { data = row.Text(0); });
    });
    return data;
}

std::optional<Storage::SessionBackup> SqlStorage::FindSessionWithLatestBackup(const std::string& tokenHash) {
    std::optional<SessionBackup> found;
    // The newest backup is the one of the account's own version counter, which a store raises in
    // the transaction that inserts it.
    With(Access::Read, [&](Statements& db) {
        db.Run("SELECT a.id, a.name, CASE WHEN b.account_id IS NULL THEN 0 ELSE 1 END, COALESCE(b.data, '') "
               "FROM sessions s JOIN accounts a ON a.id = s.account_id "
               "LEFT JOIN backups b ON b.account_id = a.id AND b.version = a.backup_version "
               "WHERE s.token_hash = ?",
               {tokenHash}, [&](const Row& row) {
                   found = SessionBackup{Account{row.Int(0), row.Text(1), {}}, std::nullopt};
                   if (row.Int(2) != 0) found->latest = row.Text(3);
               });
    });
    return found;
}

std::vector<BackupVersion> SqlStorage::ListBackups(std::int64_t accountId) {
    std::vector<BackupVersion> out;
    With(Access::Read, [&](Statements& db) {
        out.clear();
        db.Run("SELECT version, stored_at, length(data) FROM backups WHERE account_id = ? ORDER BY version DESC",
               {accountId}, [&](const Row& row) {
                   out.push_back({row.Int(0), row.Int(1), static_cast<std::size_t>(row.Int(2))});
               });
    });
    return out;
}

std::optional<std::string> SqlStorage::Backup(std::int64_t accountId, std::int64_t version) {
    std::optional<std::string> data;
    With(Access::Read, [&](Statements& db) {
        db.Run("SELECT data FROM backups WHERE account_id = ? AND version = ?", {accountId, version},
               [&](const Row& row) { data = row.Text(0); });
    });
    return data;
}

}  // namespace rovaro::server
