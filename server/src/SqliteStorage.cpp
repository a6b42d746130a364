#include "SqliteStorage.h"

#include <sqlite3.h>

#include <chrono>
#include <map>

namespace rovaro::server {

namespace {

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  backup_version INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS backups (
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  version INTEGER NOT NULL,
  data TEXT NOT NULL,
  stored_at INTEGER NOT NULL,
  PRIMARY KEY (account_id, version));
)";

}  // namespace

class SqliteStorage::Connection {
  public:
    explicit Connection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            throw StorageUnavailable("cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(_db, 10000);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("PRAGMA foreign_keys=ON");
    }
    ~Connection() {
        for (auto& [sql, statement] : _statements) sqlite3_finalize(statement);
        sqlite3_close(_db);
    }

    void Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            std::string why = message ? message : "unknown error";
            sqlite3_free(message);
            throw StorageUnavailable(why);
        }
    }

    // A prepared statement, reset and with its bindings cleared, ready for new ones.
    sqlite3_stmt* Prepare(const char* sql) {
        auto it = _statements.find(sql);
        if (it == _statements.end()) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
                throw StorageUnavailable(sqlite3_errmsg(_db));
            it = _statements.emplace(sql, statement).first;
        }
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }

    // Steps once: true with a row, false when done; throws on an error.
    bool Step(sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        std::string why = sqlite3_errmsg(_db);
        sqlite3_reset(statement);
        if (rc == SQLITE_CONSTRAINT) throw std::invalid_argument(why);
        throw StorageUnavailable(why);
    }

    int Changes() const { return sqlite3_changes(_db); }

  private:
    sqlite3* _db = nullptr;
    std::map<const char*, sqlite3_stmt*> _statements;  // keyed by the literal's address
};

struct SqliteStorage::Lease {
    SqliteStorage* owner;
    Connection* connection;
    Lease(SqliteStorage* o, Connection* c) : owner(o), connection(c) {}
    Lease(const Lease&) = delete;
    ~Lease() { owner->Release(connection); }
    Connection* operator->() const { return connection; }
};

namespace {

void Bind(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void Bind(sqlite3_stmt* s, int index, std::int64_t number) { sqlite3_bind_int64(s, index, number); }

std::string Text(sqlite3_stmt* s, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

}  // namespace

SqliteStorage::SqliteStorage(std::string path) : _path(std::move(path)) {
    Lease lease = Acquire();
    lease->Exec(kSchema);
}

SqliteStorage::~SqliteStorage() {
    for (Connection* c : _idle) delete c;
}

SqliteStorage::Lease SqliteStorage::Acquire() {
    {
        std::lock_guard lock(_mutex);
        if (!_idle.empty()) {
            Connection* c = _idle.back();
            _idle.pop_back();
            return Lease(this, c);
        }
    }
    return Lease(this, new Connection(_path));
}

void SqliteStorage::Release(Connection* connection) {
    std::lock_guard lock(_mutex);
    _idle.push_back(connection);
}

std::optional<Account> SqliteStorage::CreateAccount(const std::string& name, const std::string& passwordHash) {
    Lease db = Acquire();
    auto* s = db->Prepare("INSERT INTO accounts (name, password_hash, created_at) VALUES (?, ?, ?) "
                          "ON CONFLICT (name) DO NOTHING RETURNING id");
    Bind(s, 1, name);
    Bind(s, 2, passwordHash);
    Bind(s, 3, Now());
    if (!db->Step(s)) return std::nullopt;
    Account account{sqlite3_column_int64(s, 0), name, passwordHash};
    db->Step(s);
    return account;
}

std::optional<Account> SqliteStorage::FindAccount(const std::string& name) {
    Lease db = Acquire();
    auto* s = db->Prepare("SELECT id, password_hash FROM accounts WHERE name = ?");
    Bind(s, 1, name);
    if (!db->Step(s)) return std::nullopt;
    Account account{sqlite3_column_int64(s, 0), name, Text(s, 1)};
    sqlite3_reset(s);
    return account;
}

void SqliteStorage::CreateSession(const std::string& tokenHash, std::int64_t accountId) {
    Lease db = Acquire();
    auto* s = db->Prepare("INSERT INTO sessions (token_hash, account_id, created_at) VALUES (?, ?, ?)");
    Bind(s, 1, tokenHash);
    Bind(s, 2, accountId);
    Bind(s, 3, Now());
    db->Step(s);
}

std::optional<Account> SqliteStorage::FindSession(const std::string& tokenHash) {
    Lease db = Acquire();
    auto* s = db->Prepare("SELECT a.id, a.name FROM sessions s JOIN accounts a ON a.id = s.account_id "
                          "WHERE s.token_hash = ?");
    Bind(s, 1, tokenHash);
    if (!db->Step(s)) return std::nullopt;
    Account account{sqlite3_column_int64(s, 0), Text(s, 1), {}};
    sqlite3_reset(s);
    return account;
}

bool SqliteStorage::DeleteSession(const std::string& tokenHash) {
    Lease db = Acquire();
    auto* s = db->Prepare("DELETE FROM sessions WHERE token_hash = ?");
    Bind(s, 1, tokenHash);
    db->Step(s);
    return db->Changes() > 0;
}

void SqliteStorage::StoreBatch(const std::vector<StoreItem>& items, std::vector<bool>& ok) {
    ok.assign(items.size(), false);
    Lease db = Acquire();
    db->Exec("BEGIN IMMEDIATE");
    try {
        const std::int64_t now = Now();
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto* bump = db->Prepare("UPDATE accounts SET backup_version = backup_version + 1 WHERE id = ? "
                                     "RETURNING backup_version");
            Bind(bump, 1, items[i].accountId);
            if (!db->Step(bump)) continue;
            const std::int64_t version = sqlite3_column_int64(bump, 0);
            db->Step(bump);
            auto* insert = db->Prepare("INSERT INTO backups (account_id, version, data, stored_at) VALUES (?, ?, ?, ?)");
            Bind(insert, 1, items[i].accountId);
            Bind(insert, 2, version);
            Bind(insert, 3, items[i].data);
            Bind(insert, 4, now);
            db->Step(insert);
            auto* trim = db->Prepare("DELETE FROM backups WHERE account_id = ? AND version <= ?");
            Bind(trim, 1, items[i].accountId);
            Bind(trim, 2, version - kHistory);
            db->Step(trim);
            ok[i] = true;
        }
        db->Exec("COMMIT");
    } catch (...) {
        ok.assign(items.size(), false);
        try {
            db->Exec("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

std::optional<std::string> SqliteStorage::LatestBackup(std::int64_t accountId) {
    Lease db = Acquire();
    auto* s = db->Prepare("SELECT data FROM backups WHERE account_id = ? ORDER BY version DESC LIMIT 1");
    Bind(s, 1, accountId);
    if (!db->Step(s)) return std::nullopt;
    std::string data = Text(s, 0);
    sqlite3_reset(s);
    return data;
}

std::vector<BackupVersion> SqliteStorage::ListBackups(std::int64_t accountId) {
    Lease db = Acquire();
    auto* s = db->Prepare("SELECT version, stored_at, length(data) FROM backups WHERE account_id = ? "
                          "ORDER BY version DESC");
    Bind(s, 1, accountId);
    std::vector<BackupVersion> out;
    while (db->Step(s)) {
        out.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1),
                       static_cast<std::size_t>(sqlite3_column_int64(s, 2))});
    }
    return out;
}

std::optional<std::string> SqliteStorage::Backup(std::int64_t accountId, std::int64_t version) {
    Lease db = Acquire();
    auto* s = db->Prepare("SELECT data FROM backups WHERE account_id = ? AND version = ?");
    Bind(s, 1, accountId);
    Bind(s, 2, version);
    if (!db->Step(s)) return std::nullopt;
    std::string data = Text(s, 0);
    sqlite3_reset(s);
    return data;
}

}  // namespace rovaro::server
