/*
 * Runs the account, session, backup and attempt queries through With, which the database's side
 * implements. Each method hands it a lambda that runs statements and copies rows into captured
 * locals, which are read once With has returned. Steps that must succeed or fail together ask for
 * Access::Batch; the others run statement by statement and put what must be atomic into a single
 * statement. Stored times are whole seconds, while a session's seq is in microseconds and only
 * orders sessions. The two Storage methods give the callback forms on top of the blocking ones.
 */
#include "SqlStorage.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>

namespace rovaro::server {

namespace {

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Orders an account's sessions by creation: microseconds, never the same twice in this process.
std::int64_t NextSessionNumber() {
    static std::atomic<std::int64_t> last{0};
    const std::int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    std::int64_t seen = last.load();
    std::int64_t next = 0;
    do {
        // Takes the clock unless it has stood still or gone back: with last at 1000 and the clock
        // at 1000 or 990, the result is 1001. A failed exchange reloads seen, so a thread that
        // loses the race computes a new number from the winner's.
        next = std::max(now, seen + 1);
    } while (!last.compare_exchange_weak(seen, next));
    return next;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string SqlStorage::Schema(std::string_view serialKey, std::string_view integer) {
    const std::string n(integer);
    // IF NOT EXISTS leaves a table that is already there untouched, so a column added here also
    // needs a step in Upgrade. name_key may be null because accounts whose names differ only in
    // case cannot all hold the same unique key.
    return "\nCREATE TABLE IF NOT EXISTS accounts (\n"
           "  id " + std::string(serialKey) + " PRIMARY KEY,\n"
           "  name TEXT NOT NULL UNIQUE,\n"
           // The name in lower case, held by one account of the names that differ only in case.
           "  name_key TEXT,\n"
           "  password_hash TEXT NOT NULL,\n"
           "  backup_version " + n + " NOT NULL DEFAULT 0,\n"
           "  created_at " + n + " NOT NULL);\n"
           "CREATE TABLE IF NOT EXISTS sessions (\n"
           "  token_hash TEXT PRIMARY KEY,\n"
           "  account_id " + n + " NOT NULL REFERENCES accounts(id),\n"
           "  created_at " + n + " NOT NULL,\n"
           "  last_used " + n + " NOT NULL DEFAULT 0,\n"
           "  seq " + n + " NOT NULL DEFAULT 0);\n"
           "CREATE TABLE IF NOT EXISTS backups (\n"
           "  account_id " + n + " NOT NULL REFERENCES accounts(id),\n"
           "  version " + n + " NOT NULL,\n"
           "  data TEXT NOT NULL,\n"
           "  stored_at " + n + " NOT NULL,\n"
           "  PRIMARY KEY (account_id, version));\n";
}

// Each change of columns is made only when its column is absent, and the indexes only when they do
// not exist, so running this on tables that are up to date alters nothing.
void SqlStorage::Upgrade(Statements& db, const std::function<bool(const char*, const char*)>& hasColumn) {
    if (!hasColumn("accounts", "name_key")) {
        db.Run("ALTER TABLE accounts ADD COLUMN name_key TEXT", {});
        // Names made before differ in case only (alice, Alice): each keeps its exact name, the
        // oldest holds the name for every other case.
        db.Run("UPDATE accounts SET name_key = lower(name) WHERE id IN (SELECT min(id) FROM accounts GROUP BY lower(name))",
               {});
    }
    // Has to come after the column is added and filled. A unique index accepts many nulls, so the
    // accounts left without a key do not collide.
    db.Run("CREATE UNIQUE INDEX IF NOT EXISTS accounts_name_key ON accounts (name_key)", {});
    db.Run("CREATE INDEX IF NOT EXISTS accounts_lower_name ON accounts (lower(name))", {});
    if (!hasColumn("sessions", "last_used")) {
        db.Run("ALTER TABLE sessions ADD COLUMN last_used BIGINT NOT NULL DEFAULT 0", {});
        db.Run("ALTER TABLE sessions ADD COLUMN seq BIGINT NOT NULL DEFAULT 0", {});
        // Without this the old rows would keep last_used 0 and count as long expired. Multiplying
        // by 1000000 brings seconds to the microsecond scale of NextSessionNumber, so old sessions
        // sort before new ones: created_at 5 becomes seq 5000000.
        db.Run("UPDATE sessions SET last_used = created_at, seq = created_at * 1000000", {});
    }
    db.Run("CREATE INDEX IF NOT EXISTS sessions_account ON sessions (account_id, seq)", {});
    db.Run("CREATE INDEX IF NOT EXISTS sessions_last_used ON sessions (last_used)", {});
}

std::optional<Account> SqlStorage::CreateAccount(const std::string& name, const std::string& passwordHash) {
    std::optional<Account> account;
    With(Access::Write, [&](Statements& db) {
        // The conflict clause names no column, so it covers both name and name_key: with Alice
        // present, alice inserts nothing, no row comes back and the caller gets no account.
        db.Run("INSERT INTO accounts (name, name_key, password_hash, created_at) VALUES (?, ?, ?, ?) "
               "ON CONFLICT DO NOTHING RETURNING id",
               {name, Lower(name), passwordHash, Now()},
               [&](const Row& row) { account = Account{row.Int(0), name, passwordHash}; });
    });
    return account;
}

std::optional<Account> SqlStorage::FindAccount(const std::string& name) {
    std::optional<Account> account;
    With(Access::Read, [&](Statements& db) {
        // Up to two accounts can match, and the exact name wins. If alice holds the key and Alice
        // has none, "Alice" matches both and finds Alice, while "ALICE" matches only the key and
        // finds alice.
        db.Run("SELECT id, name, password_hash FROM accounts WHERE name = ? OR name_key = ? "
               "ORDER BY CASE WHEN name = ? THEN 0 ELSE 1 END LIMIT 1",
               {name, Lower(name), name},
               [&](const Row& row) { account = Account{row.Int(0), row.Text(1), row.Text(2)}; });
    });
    return account;
}

bool SqlStorage::DeleteAccount(std::int64_t accountId) {
    std::int64_t deleted = 0;
    With(Access::Batch, [&](Statements& db) {
        std::string key;
        // Read before the row goes. An account that holds no key gives an empty text here, and
        // then nothing is handed on below.
        db.Run("SELECT COALESCE(name_key, '') FROM accounts WHERE id = ?", {accountId},
               [&](const Row& row) { key = row.Text(0); });
        // Backups and sessions refer to the account, so they are deleted before it.
        db.Run("DELETE FROM backups WHERE account_id = ?", {accountId});
        db.Run("DELETE FROM sessions WHERE account_id = ?", {accountId});
        deleted = db.Run("DELETE FROM accounts WHERE id = ?", {accountId});
        // A case twin that is left takes over the name for the other cases.
        if (!key.empty()) {
            // Runs after the delete, when the key is free and min(id) can no longer pick the
            // deleted account. With ids 1, 2 and 3 for alice, Alice and ALICE, deleting 1 gives
            // the key to 2. With no twin left, min(id) is null and no row matches.
            db.Run("UPDATE accounts SET name_key = ? WHERE id = (SELECT min(id) FROM accounts WHERE lower(name) = ?)",
                   {key, key});
        }
    });
    return deleted > 0;
}

void SqlStorage::CreateSession(const std::string& tokenHash, std::int64_t accountId) {
    With(Access::Batch, [&](Statements& db) {
        const std::int64_t now = Now();
        db.Run("INSERT INTO sessions (token_hash, account_id, created_at, last_used, seq) VALUES (?, ?, ?, ?, ?)",
               {tokenHash, accountId, now, now, NextSessionNumber()});
        // The offset skips the newest kMaxSessions, so the subquery yields the newest session
        // beyond them, and it goes with all older ones. Were the limit 3, seqs 40, 30, 20 and 10
        // would yield 10 and delete just that one. With no session beyond the limit the subquery
        // is null and nothing is deleted.
        db.Run("DELETE FROM sessions WHERE account_id = ? AND seq <= "
               "(SELECT seq FROM sessions WHERE account_id = ? ORDER BY seq DESC LIMIT 1 OFFSET ?)",
               {accountId, accountId, std::int64_t{kMaxSessions}});
    });
}

std::optional<Account> SqlStorage::FindSession(const std::string& tokenHash) {
    std::optional<Account> account;
    With(Access::Read, [&](Statements& db) {
        // A session is live only while last_used is greater than the cutoff, the exact complement
        // of the test in SweepSessions: with a life of 100 at time 1000, 901 is live and 900 is
        // not. The password hash in the result stays empty.
        db.Run(kFindSession, {tokenHash, Now() - _sessionLife},
               [&](const Row& row) { account = Account{row.Int(0), row.Text(1), {}, row.Int(2)}; });
    });
    return account;
}

void SqlStorage::TouchSession(const std::string& tokenHash, std::int64_t now) {
    With(Access::Write, [&](Statements& db) {
        // A hash without a session changes no row, and that is not reported.
        db.Run(kTouchSession, {now, tokenHash});
    });
}

bool SqlStorage::DeleteSession(const std::string& tokenHash) {
    std::int64_t deleted = 0;
    With(Access::Write,
         [&](Statements& db) { deleted = db.Run("DELETE FROM sessions WHERE token_hash = ?", {tokenHash}); });
    return deleted > 0;
}

std::int64_t SqlStorage::DeleteSessions(std::int64_t accountId) {
    std::int64_t deleted = 0;
    With(Access::Write,
         [&](Statements& db) { deleted = db.Run("DELETE FROM sessions WHERE account_id = ?", {accountId}); });
    return deleted;
}

std::int64_t SqlStorage::SweepSessions(std::int64_t now) {
    std::int64_t deleted = 0;
    With(Access::Write, [&](Statements& db) {
        deleted = db.Run("DELETE FROM sessions WHERE last_used <= ?", {now - _sessionLife});
    });
    return deleted;
}

void SqlStorage::StoreBatch(const std::vector<StoreItem>& items, std::vector<bool>& ok) {
    // All false until the transaction is through: results gather in stored and are copied only
    // after With returns, so a throw leaves every item marked as not stored.
    ok.assign(items.size(), false);
    std::vector<bool> stored(items.size(), false);
    With(Access::Batch, [&](Statements& db) {
        const std::int64_t now = Now();
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::optional<std::int64_t> version;
            // The counter on the account hands out the version, so an account that occurs twice in
            // the batch gets two consecutive versions. An unknown account returns no row; its item
            // is skipped and the rest go on.
            db.Run("UPDATE accounts SET backup_version = backup_version + 1 WHERE id = ? RETURNING backup_version",
                   {items[i].accountId}, [&](const Row& row) { version = row.Int(0); });
            if (!version) continue;
            db.Run("INSERT INTO backups (account_id, version, data, stored_at) VALUES (?, ?, ?, ?)",
                   {items[i].accountId, *version, items[i].data, now});
            // Keeps the newest kHistory versions, the one just inserted included: were it 3,
            // storing version 10 would delete 7 and below and leave 8, 9 and 10.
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
    With(Access::Read, [&](Statements& db) {
        db.Run(kFindSessionWithLatest, {tokenHash, Now() - _sessionLife}, [&](const Row& row) {
                   found = SessionBackup{Account{row.Int(0), row.Text(1), {}, row.Int(4)}, std::nullopt};
                   // The flag in column 2 tells an account without a backup from one whose data is
                   // an empty text, since the query gives an empty text for both.
                   if (row.Int(2) != 0) found->latest = row.Text(3);
               });
    });
    return found;
}

// Runs the blocking lookup on the calling thread and calls done before returning; the executor is
// not used. No live session gives done neither a value nor an exception. Without latest, the
// backup is left empty even where one exists.
void Storage::LookUpSession(const boost::asio::any_io_executor&, const std::string& tokenHash, bool latest,
                            SessionDone done) {
    std::optional<SessionBackup> found;
    try {
        if (latest) {
            found = FindSessionWithLatestBackup(tokenHash);
        } else if (auto account = FindSession(tokenHash)) {
            found = SessionBackup{std::move(*account), std::nullopt};
        }
    } catch (...) {
        return done(std::nullopt, std::current_exception());
    }
    // Called outside the try block, so an exception thrown by done itself is not caught here and
    // cannot lead to a second call.
    done(std::move(found), nullptr);
}

void Storage::TouchSession(const boost::asio::any_io_executor&, const std::string& tokenHash, std::int64_t now,
                           std::function<void(std::exception_ptr)> done) {
    try {
        TouchSession(tokenHash, now);
    } catch (...) {
        return done(std::current_exception());
    }
    // Outside the try block for the same reason as in LookUpSession: done must not be called
    // twice.
    done(nullptr);
}

std::vector<BackupVersion> SqlStorage::ListBackups(std::int64_t accountId) {
    std::vector<BackupVersion> out;
    With(Access::Read, [&](Statements& db) {
        // Cleared inside the work, so that running the work again would not append the list a
        // second time.
        out.clear();
        // The database measures the data, so a listing does not fetch the records themselves.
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

std::string SqlStorage::AttemptsSchema() {
    return "CREATE TABLE IF NOT EXISTS attempts (\n"
           "  key_hash TEXT PRIMARY KEY,\n"
           "  count BIGINT NOT NULL,\n"
           "  window_start BIGINT NOT NULL,\n"
           "  next_at BIGINT NOT NULL,\n"
           "  expires_at BIGINT NOT NULL);\n"
           "CREATE INDEX IF NOT EXISTS attempts_expires_at ON attempts (expires_at);\n";
}

// Returns 0 when the attempt is taken, otherwise the seconds to wait, at least 1.
std::int64_t SqlStorage::SharedAttempts::Take(const std::string& key, const Rule& rule, std::int64_t now) {
    const std::int64_t stale = now - rule.window;
    // Applies the delay rule to a window's first attempt: with free at 1 the next may come 2^0 = 1
    // second later, or at once if maxDelay is 0. A next_at of 0 means no delay.
    const std::int64_t firstNext = rule.free <= 1 ? now + std::min<std::int64_t>(rule.maxDelay, 1) : 0;
    const std::int64_t free = rule.free, limit = rule.limit;
    bool taken = false;
    std::int64_t count = 0, windowStart = 0, nextAt = 0;
    // One statement, so that of many instances taking at once no more than the rule allows win:
    // a window that is over starts again; otherwise the count must be under the limit and the
    // delay past. The n-th attempt from `free` on puts the next one 2^(n - free) seconds later.
    _storage.With(Access::Write, [&](Statements& db) {
        // The parameters are matched by position, so they must follow the order of the marks. With
        // free 3 and maxDelay 60, the third attempt sets a delay of 1 second, the fourth 2, and
        // the ninth 60 instead of 64. The inner cap of 30 bounds the shift. expires_at reaches at
        // least now plus maxDelay, so Sweep cannot remove a row whose delay still runs. When the
        // WHERE fails, the row stays as it was and RETURNING yields nothing.
        db.Run("INSERT INTO attempts AS a (key_hash, count, window_start, next_at, expires_at) "
               "VALUES (?, 1, CAST(? AS BIGINT), CAST(? AS BIGINT), CAST(? AS BIGINT)) "
               "ON CONFLICT (key_hash) DO UPDATE SET "
               "count = CASE WHEN a.window_start <= CAST(? AS BIGINT) THEN 1 ELSE a.count + 1 END, "
               "window_start = CASE WHEN a.window_start <= CAST(? AS BIGINT) THEN excluded.window_start "
               "ELSE a.window_start END, "
               "next_at = CASE WHEN a.window_start <= CAST(? AS BIGINT) THEN excluded.next_at "
               "WHEN a.count + 1 >= CAST(? AS BIGINT) THEN CAST(? AS BIGINT) + "
               "LEAST(CAST(? AS BIGINT), CAST(1 AS BIGINT) << CAST(LEAST(a.count + 1 - CAST(? AS BIGINT), 30) AS INTEGER)) "
               "ELSE 0 END, "
               "expires_at = GREATEST(a.expires_at, excluded.expires_at, CAST(? AS BIGINT) + CAST(? AS BIGINT)) "
               "WHERE a.window_start <= CAST(? AS BIGINT) OR (a.count < CAST(? AS BIGINT) AND a.next_at <= CAST(? AS BIGINT)) "
               "RETURNING count",
               {key, now, firstNext, std::max(now + rule.window, firstNext), stale, stale, stale, free, now,
                rule.maxDelay, free, now, rule.maxDelay, stale, limit, now},
               [&](const Row&) { taken = true; });
        if (taken) return;
        // A separate statement, so the row may have changed or gone since the refusal; the lower
        // bound of 1 below keeps the wait positive then.
        db.Run("SELECT count, window_start, next_at FROM attempts WHERE key_hash = ?", {key}, [&](const Row& row) {
            count = row.Int(0);
            windowStart = row.Int(1);
            nextAt = row.Int(2);
        });
    });
    if (taken) return 0;
    // At the limit only a new window helps: started at 100 with a window of 60, a refusal at 130
    // answers 30, and at 160 the window counts as over.
    if (count >= rule.limit) return std::max<std::int64_t>(1, windowStart + rule.window - now);
    return std::max<std::int64_t>(1, nextAt - now);
}

void SqlStorage::SharedAttempts::Give(const std::string& key) {
    _storage.With(Access::Write, [&](Statements& db) {
        // Takes back the count alone: the window and a delay already set stay. The condition keeps
        // the count from going below 0.
        db.Run("UPDATE attempts SET count = count - 1 WHERE key_hash = ? AND count > 0", {key});
    });
}

void SqlStorage::SharedAttempts::Mark(const std::string& key, std::int64_t now, std::int64_t life) {
    _storage.With(Access::Write, [&](Statements& db) {
        // Replaces whatever the key held, its expiry included, even when the new one is earlier.
        db.Run("INSERT INTO attempts (key_hash, count, window_start, next_at, expires_at) VALUES (?, 0, ?, 0, ?) "
               "ON CONFLICT (key_hash) DO UPDATE SET count = 0, window_start = excluded.window_start, next_at = 0, "
               "expires_at = excluded.expires_at",
               {key, now, now + life});
    });
}

bool SqlStorage::SharedAttempts::Seen(const std::string& key, std::int64_t now) {
    bool seen = false;
    _storage.With(Access::Read, [&](Statements& db) {
        // Looks only at the expiry, not at the count, so a row made by Take under the same key
        // would also count as seen.
        db.Run("SELECT 1 FROM attempts WHERE key_hash = ? AND expires_at > ?", {key, now},
               [&](const Row&) { seen = true; });
    });
    return seen;
}

void SqlStorage::SharedAttempts::Sweep(std::int64_t now) {
    // Removes exactly the rows that Seen no longer accepts, so sweeping does not change its
    // answers for the same time.
    _storage.With(Access::Write, [&](Statements& db) { db.Run("DELETE FROM attempts WHERE expires_at <= ?", {now}); });
}

}  // namespace rovaro::server
