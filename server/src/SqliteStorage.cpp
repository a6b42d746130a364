/*
 * Runs the SQL of the base storage class against one SQLite file. With leases a connection, wraps
 * it in ConnectionStatements and hands that to the caller's work, where each Run takes a cached
 * statement, binds the parameters and steps through the rows. The lease puts the connection back
 * when it goes out of scope, also after an exception. The mutex guards only the idle list, since a
 * leased connection belongs to one caller.
 */
#include "SqliteStorage.h"

#include <sqlite3.h>

#include <map>
#include <variant>

namespace rovaro::server {

class SqliteStorage::Connection {
  public:
    explicit Connection(const std::string& path) {
        // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use one
        // at the same time; the lease sees to that.
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open usually still leaves a handle, which holds the message and must be
            // closed; it is null only when memory ran out.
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
        // Statements go first: sqlite3_close refuses a connection that still has some.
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
        // Looks up by pointer, not by text, so the SQL must be a literal or stay unchanged as long
        // as the connection lives; a reused buffer would find the statement of its earlier text.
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
        // A broken constraint gets its own exception type, so that callers can tell refused data
        // from a database that failed.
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

void Bind(sqlite3_stmt* s, int index, const std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void Bind(sqlite3_stmt* s, int index, std::int64_t number) { sqlite3_bind_int64(s, index, number); }

// Reads the row the statement stands on, so it is valid only inside the handler: the next Step
// moves on.
class SqliteRow final : public SqlStorage::Row {
  public:
    explicit SqliteRow(sqlite3_stmt* statement) : _statement(statement) {}
    std::int64_t Int(int column) const override { return sqlite3_column_int64(_statement, column); }
    std::string Text(int column) const override {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                    : std::string();
    }

  private:
    sqlite3_stmt* _statement;
};

class ConnectionStatements final : public SqlStorage::Statements {
  public:
    explicit ConnectionStatements(SqliteStorage::Connection& connection) : _connection(connection) {}

    // Parameters fill the placeholders in order, counted from 1. The result is the row count of
    // the connection's latest INSERT, UPDATE or DELETE, so it says nothing after a SELECT.
    std::int64_t Run(const char* sql, std::initializer_list<SqlStorage::Param> params,
                     const SqlStorage::RowHandler& onRow) override {
        sqlite3_stmt* s = _connection.Prepare(sql);
        int index = 0;
        for (const SqlStorage::Param& param : params) std::visit([&](auto value) { Bind(s, ++index, value); }, param);
        while (_connection.Step(s)) {
            if (onRow) onRow(SqliteRow(s));
        }
        return _connection.Changes();
    }

  private:
    SqliteStorage::Connection& _connection;
};

}  // namespace

SqliteStorage::SqliteStorage(std::string path) : _path(std::move(path)) {
    Lease lease = Acquire();
    // Takes the write lock before looking at the schema, so two processes starting on one file
    // upgrade it one after the other.
    lease->Exec("BEGIN IMMEDIATE");
    try {
        lease->Exec(Schema("INTEGER", "INTEGER").c_str());
        ConnectionStatements statements(*lease.connection);
        Upgrade(statements, [&](const char* table, const char* column) {
            bool found = false;
            statements.Run("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", {std::string_view(table), std::string_view(column)},
                           [&](const Row&) { found = true; });
            return found;
        });
        lease->Exec("COMMIT");
    } catch (...) {
        lease->Exec("ROLLBACK");
        throw;
    }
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
    // Opened outside the lock, so a slow open holds up nobody else; the pool grows to the most
    // connections in use at once.
    return Lease(this, new Connection(_path));
}

void SqliteStorage::Release(Connection* connection) {
    std::lock_guard lock(_mutex);
    _idle.push_back(connection);
}

void SqliteStorage::With(Access access, const std::function<void(Statements&)>& work) {
    Lease db = Acquire();
    ConnectionStatements statements(*db.connection);
    if (access != Access::Batch) {
        work(statements);
        return;
    }
    // Takes the write lock at the start, waiting up to the busy timeout, rather than at the first
    // write in the middle of the work.
    db->Exec("BEGIN IMMEDIATE");
    try {
        work(statements);
        db->Exec("COMMIT");
    } catch (...) {
        // A failed rollback is swallowed so that the caller hears the first error.
        try {
            db->Exec("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

}  // namespace rovaro::server
