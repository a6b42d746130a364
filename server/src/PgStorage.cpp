#include "PgStorage.h"

#include <libpq-fe.h>
#include <pqxx/pqxx>

#include <charconv>
#include <chrono>
#include <unordered_map>

namespace rovaro::server {

namespace {

// "?" becomes $1, $2, ...
std::string Numbered(const char* sql) {
    std::string query;
    int number = 0;
    for (const char* c = sql; *c; ++c) {
        if (*c == '?')
            query += '$' + std::to_string(++number);
        else
            query += *c;
    }
    return query;
}

}  // namespace

class PgStorage::Connection {
  public:
    Connection(const std::string& url, std::uint64_t generation) : db(url), generation(generation) {
        // Every statement here finds its rows by key. Until autovacuum first analyzes new tables
        // (a minute or more after they fill), the planner would scan a batch's trimming through
        // all of backups, dead versions included: a new database's first stores ran at a fifth
        // of the rate of those after.
        db.set_variable("enable_seqscan", "off");
    }

    // The name of `sql`'s prepared statement on this connection, prepared on first use.
    const std::string& Prepared(const char* sql) {
        auto it = _names.find(sql);
        if (it != _names.end()) return it->second;
        std::string name = "s" + std::to_string(_names.size());
        db.prepare(name, Numbered(sql));
        return _names.emplace(sql, std::move(name)).first->second;
    }

    pqxx::connection db;
    const std::uint64_t generation;

  private:
    std::unordered_map<const char*, std::string> _names;  // keyed by the literal's address
};

namespace {

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class PgRow final : public SqlStorage::Row {
  public:
    explicit PgRow(const pqxx::row& row) : _row(row) {}
    std::int64_t Int(int column) const override { return _row[column].as<std::int64_t>(); }
    std::string Text(int column) const override { return _row[column].as<std::string>(); }

  private:
    const pqxx::row& _row;
};

class PgStatements final : public SqlStorage::Statements {
  public:
    PgStatements(PgStorage::Connection& connection, pqxx::transaction_base& transaction)
        : _connection(connection), _transaction(transaction) {}

    std::int64_t Run(const char* sql, std::initializer_list<SqlStorage::Param> params,
                     const SqlStorage::RowHandler& onRow) override {
        std::vector<std::string> values;
        values.reserve(params.size());
        for (const SqlStorage::Param& param : params) {
            if (const auto* n = std::get_if<std::int64_t>(&param))
                values.push_back(pqxx::to_string(*n));
            else
                values.emplace_back(std::get<std::string_view>(param));
        }
        const pqxx::result result =
            _transaction.exec_prepared(_connection.Prepared(sql), pqxx::prepare::make_dynamic_params(values));
        if (onRow) {
            for (const auto& row : result) onRow(PgRow(row));
        }
        return static_cast<std::int64_t>(result.affected_rows());
    }

  private:
    PgStorage::Connection& _connection;
    pqxx::transaction_base& _transaction;
};

// Array literals for unnest(): {1,2} and {"a","b"}, elements quoted and escaped, so the data
// is only ever a parameter's value.
template <typename It, typename Text>
std::string ArrayLiteral(It begin, It end, Text&& text, bool quote) {
    std::string out = "{";
    for (It it = begin; it != end; ++it) {
        if (it != begin) out += ',';
        const std::string& value = text(*it);
        if (!quote) {
            out += value;
            continue;
        }
        out += '"';
        for (char c : value) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    out += '}';
    return out;
}

// A statement's array parameters stay below this many bytes of data; a larger batch is written in
// several statements of the same transaction.
constexpr std::size_t kStatementBytes = 16 << 20;

}  // namespace

// The game route's cookies in a table of their own. An authorize also clears the expired ones and
// those more than kMaxCookies older than the new one: each cookie lives as long, and the table
// loses only its oldest, so its rows are the last ones numbered and none needs counting.
class PgStorage::Cookies final : public CookieTable {
  public:
    explicit Cookies(PgStorage& storage) : _storage(storage) {}

    void Add(const std::string& hash, std::int64_t expiresAt) override {
        _storage.With(Access::Write, [&](Statements& db) {
            db.Run("WITH added AS (INSERT INTO game_cookies (hash, expires_at) VALUES (?, ?) "
                   "ON CONFLICT (hash) DO UPDATE SET expires_at = excluded.expires_at RETURNING seq) "
                   "DELETE FROM game_cookies WHERE expires_at <= ? OR seq <= (SELECT seq FROM added) - ?",
                   {hash, expiresAt, Now(), static_cast<std::int64_t>(kMaxCookies)});
        });
    }

    bool IsLive(const std::string& hash, std::int64_t now) override {
        bool live = false;
        _storage.With(Access::Read, [&](Statements& db) {
            db.Run("SELECT 1 FROM game_cookies WHERE hash = ? AND expires_at > ?", {hash, now},
                   [&](const Row&) { live = true; });
        });
        return live;
    }

  private:
    PgStorage& _storage;
};

std::unique_ptr<PgStorage::Connection> PgStorage::Acquire() {
    std::uint64_t generation = 0;
    {
        std::unique_lock lock(_mutex);
        _freed.wait(lock, [&] { return !_idle.empty() || _open < _capacity; });
        while (!_idle.empty()) {
            std::unique_ptr<Connection> c = std::move(_idle.back());
            _idle.pop_back();
            if (c->generation == _generation) return c;
            --_open;  // opened before a connection was found broken: likely broken too
        }
        ++_open;
        generation = _generation;
    }
    try {
        return std::make_unique<Connection>(_url, generation);
    } catch (...) {
        Release(nullptr, true);
        throw;
    }
}

void PgStorage::Release(std::unique_ptr<Connection> connection, bool broken) {
    {
        std::lock_guard lock(_mutex);
        if (broken) {
            --_open;
            if (connection && connection->generation == _generation) ++_generation;
        } else {
            _idle.push_back(std::move(connection));
        }
    }
    _freed.notify_one();
}

// Runs `work` with a pooled connection. When the connection turns out broken, `work` runs once
// more on a new one: nothing it did was committed, unless the commit itself went unanswered.
template <typename F>
void PgStorage::WithConnection(F&& work) {
    for (int attempt = 0;; ++attempt) {
        std::unique_ptr<Connection> connection;
        try {
            connection = Acquire();
        } catch (const pqxx::failure& e) {
            throw StorageUnavailable(std::string("PostgreSQL: ") + e.what());
        }
        try {
            work(*connection);
            Release(std::move(connection), false);
            return;
        } catch (const pqxx::in_doubt_error& e) {
            Release(std::move(connection), true);
            throw StorageUnavailable(std::string("PostgreSQL commit unconfirmed: ") + e.what());
        } catch (const pqxx::failure& e) {
            const bool broken = dynamic_cast<const pqxx::broken_connection*>(&e) || !connection->db.is_open();
            Release(std::move(connection), broken);
            if (broken && attempt == 0) continue;
            throw StorageUnavailable(std::string(broken ? "PostgreSQL connection lost: " : "PostgreSQL: ") +
                                     e.what());
        }
    }
}

void PgStorage::With(Access access, const std::function<void(Statements&)>& work) {
    WithConnection([&](Connection& c) {
        if (access == Access::Read) {
            // One statement reads consistently on its own: no BEGIN and COMMIT round trips.
            pqxx::nontransaction w(c.db);
            PgStatements statements(c, w);
            work(statements);
        } else {
            // In a transaction even for one statement, so that a connection found broken before
            // it ran can be retried without running it twice.
            pqxx::work w(c.db);
            PgStatements statements(c, w);
            work(statements);
            w.commit();
        }
    });
}

void PgStorage::StoreBatch(const std::vector<StoreItem>& items, std::vector<bool>& ok) {
    ok.assign(items.size(), false);
    if (items.empty()) return;
    std::vector<bool> stored(items.size(), false);
    auto id = [](const StoreItem* item) { return pqxx::to_string(item->accountId); };
    auto data = [](const StoreItem* item) -> const std::string& { return item->data; };

    // Stores `part` in `w`, whose accounts' rows `w` holds; marks what was stored.
    auto store = [&](Connection& c, pqxx::work& w, const std::vector<const StoreItem*>& part) {
        // Items of one account take its next versions in their order; only the last ones of the
        // history are inserted, the ones before would be trimmed at once.
        const std::string& statement = c.Prepared(
            "WITH items AS ("
            "  SELECT t.account_id, t.data, t.n,"
            "         row_number() OVER (PARTITION BY t.account_id ORDER BY t.n) AS k,"
            "         count(*) OVER (PARTITION BY t.account_id) AS c"
            "  FROM unnest(?::bigint[], ?::text[]) WITH ORDINALITY AS t(account_id, data, n)),"
            " counts AS (SELECT account_id, max(c) AS c FROM items GROUP BY account_id),"
            " bumped AS ("
            "  UPDATE accounts a SET backup_version = a.backup_version + counts.c FROM counts"
            "  WHERE a.id = counts.account_id RETURNING a.id, a.backup_version AS top, counts.c),"
            " inserted AS ("
            "  INSERT INTO backups (account_id, version, data, stored_at)"
            "  SELECT i.account_id, b.top - b.c + i.k, i.data, ? FROM items i JOIN bumped b ON b.id = i.account_id"
            "  WHERE i.k > i.c - ?::bigint),"
            // Before the batch an account held at most its last 20 versions, up to top - c: the
            // range below is what falls out of them, found by key without walking the deleted
            // versions that wait for vacuum beneath it (they made each store dearer by the minute).
            " trimmed AS ("
            "  DELETE FROM backups d USING bumped b WHERE d.account_id = b.id"
            "  AND d.version > b.top - b.c - ?::bigint AND d.version <= b.top - ?::bigint)"
            "SELECT i.n FROM items i JOIN bumped b ON b.id = i.account_id");
        const std::int64_t now = Now();
        std::size_t begin = 0;
        while (begin < part.size()) {
            std::size_t end = begin, bytes = 0;
            while (end < part.size() && (end == begin || bytes + part[end]->data.size() <= kStatementBytes))
                bytes += part[end++]->data.size();
            const auto first = part.begin() + static_cast<std::ptrdiff_t>(begin);
            const auto last = part.begin() + static_cast<std::ptrdiff_t>(end);
            const pqxx::result rows =
                w.exec_prepared(statement, ArrayLiteral(first, last, id, false), ArrayLiteral(first, last, data, true),
                                now, kHistory, kHistory, kHistory);
            for (const auto& row : rows)
                stored[static_cast<std::size_t>(part[begin + row[0].as<std::size_t>() - 1] - items.data())] = true;
            begin = end;
        }
    };

    std::vector<const StoreItem*> all;
    for (const StoreItem& item : items) all.push_back(&item);
    // First the accounts that no other transaction holds, without waiting: a batch that waited
    // on another's rows would hold its own meanwhile, and batches of several instances would
    // queue up behind each other's commits.
    std::vector<const StoreItem*> busy;
    WithConnection([&](Connection& c) {
        stored.assign(items.size(), false);
        busy.clear();
        pqxx::work w(c.db);
        const std::string ids = ArrayLiteral(all.begin(), all.end(), id, false);
        const pqxx::result rows = w.exec_prepared(
            c.Prepared("WITH locked AS (SELECT id FROM accounts WHERE id = ANY (?::bigint[]) FOR UPDATE SKIP LOCKED) "
                       "SELECT a.id, l.id IS NOT NULL FROM accounts a LEFT JOIN locked l ON l.id = a.id "
                       "WHERE a.id = ANY (?::bigint[])"),
            ids, ids);
        std::unordered_map<std::int64_t, bool> held;  // account to whether this transaction holds it
        for (const auto& row : rows) held[row[0].as<std::int64_t>()] = row[1].as<bool>();
        std::vector<const StoreItem*> free;
        for (const StoreItem* item : all) {
            const auto it = held.find(item->accountId);
            if (it == held.end()) continue;  // no such account
            (it->second ? free : busy).push_back(item);
        }
        if (!free.empty()) store(c, w, free);
        w.commit();
    });
    if (!busy.empty()) {
        // The rest waits for the transactions that hold them, locking in the order of the IDs so
        // that waiting batches never deadlock; holding nothing else meanwhile. The next
        // statement's snapshot then sees the versions those transactions committed.
        try {
            WithConnection([&](Connection& c) {
                for (const StoreItem* item : busy) stored[static_cast<std::size_t>(item - items.data())] = false;
                pqxx::work w(c.db);
                w.exec_prepared(
                    c.Prepared("SELECT id FROM accounts WHERE id = ANY (?::bigint[]) ORDER BY id FOR UPDATE"),
                    ArrayLiteral(busy.begin(), busy.end(), id, false));
                store(c, w, busy);
                w.commit();
            });
        } catch (...) {
            // The first transaction's stores are committed all the same.
            for (const StoreItem* item : busy) stored[static_cast<std::size_t>(item - items.data())] = false;
            ok = stored;
            throw;
        }
    }
    ok = stored;
}

PgStorage::PgStorage(std::string url, int connections)
    : _url(std::move(url)), _capacity(static_cast<std::size_t>(std::max(1, connections) + kWriters)) {
    WithConnection([](Connection& c) {
        pqxx::work w(c.db);
        // Instances that start together must not race to create the tables.
        w.exec("SELECT pg_advisory_xact_lock(72830415)");
        w.exec(Schema("BIGSERIAL", "BIGINT"));
        w.exec("CREATE TABLE IF NOT EXISTS game_cookies (\n"
               "  hash TEXT PRIMARY KEY,\n"
               "  expires_at BIGINT NOT NULL,\n"
               "  seq BIGSERIAL NOT NULL);\n"
               "CREATE INDEX IF NOT EXISTS game_cookies_expiry ON game_cookies (expires_at);\n"
               "CREATE INDEX IF NOT EXISTS game_cookies_seq ON game_cookies (seq);\n");
        Upgrade(c, w);
        w.commit();
    });
    _cookies = std::make_unique<Cookies>(*this);
    _lookups = std::make_unique<PgPipeline>(
        _url,
        std::vector<PgPipeline::Statement>{{"session", Numbered(kFindSession)},
                                           {"session_latest", Numbered(kFindSessionWithLatest)},
                                           {"touch", Numbered(kTouchSession)}});
}

namespace {

std::int64_t IntAt(const PGresult* result, int column) {
    const char* text = PQgetvalue(result, 0, column);
    std::int64_t value = 0;
    std::from_chars(text, text + PQgetlength(result, 0, column), value);
    return value;
}

std::string TextAt(const PGresult* result, int column) {
    return std::string(PQgetvalue(result, 0, column), static_cast<std::size_t>(PQgetlength(result, 0, column)));
}

}  // namespace

void PgStorage::LookUpSession(const boost::asio::any_io_executor& where, const std::string& tokenHash, bool latest,
                              SessionDone done) {
    _lookups->Run(where, latest ? 1 : 0, {tokenHash, std::to_string(Now() - _sessionLife)},
                  [latest, done = std::move(done)](const PGresult* result, const std::string& error) {
                      if (!result) return done(std::nullopt, std::make_exception_ptr(StorageUnavailable(error)));
                      std::optional<SessionBackup> found;
                      if (PQntuples(result) > 0) {
                          found.emplace();
                          found->account.id = IntAt(result, 0);
                          found->account.name = TextAt(result, 1);
                          found->account.sessionUsedAt = IntAt(result, latest ? 4 : 2);
                          if (latest && IntAt(result, 2) != 0) found->latest = TextAt(result, 3);
                      }
                      done(std::move(found), nullptr);
                  });
}

void PgStorage::TouchSession(const boost::asio::any_io_executor& where, const std::string& tokenHash,
                             std::int64_t now, std::function<void(std::exception_ptr)> done) {
    _lookups->Run(where, 2, {std::to_string(now), tokenHash},
                  [done = std::move(done)](const PGresult* result, const std::string& error) {
                      done(result ? nullptr : std::make_exception_ptr(StorageUnavailable(error)));
                  });
}

void PgStorage::Upgrade(Connection& c, pqxx::work& w) {
    w.exec(AttemptsSchema());
    PgStatements statements(c, w);
    SqlStorage::Upgrade(statements, [&](const char* table, const char* column) {
        return !w.exec_params("SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
                              "AND table_name = $1 AND column_name = $2",
                              table, column)
                    .empty();
    });
}

PgStorage::~PgStorage() = default;

}  // namespace rovaro::server
