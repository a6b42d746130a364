#include "platform/Preferences.h"

#include <sqlite3.h>

#include <climits>
#include <map>
#include <variant>

#include "platform/Debug.h"

namespace {

void (*g_afterWrite)() = nullptr;

// WAL with synchronous=FULL: each write is one transaction whose WAL frames are synced before
// sqlite3_step returns, so neither a killed process nor a power cut loses a returned write, and a
// torn WAL tail is discarded by its checksums on the next open.
// Another program's database has tables of its own and none of ours: it is left as it is.
constexpr const char* kForeignCheck =
    "SELECT (SELECT count(*) FROM sqlite_master WHERE name <> 'prefs'),"
    "       (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs')";

constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);";

enum Statement { kGet, kSet, kHas, kDelete, kDeleteAll, kKeys, kAll, kStatementCount };

constexpr const char* kStatementSql[kStatementCount] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key FROM prefs ORDER BY key",
    "SELECT key, value FROM prefs ORDER BY key",
};

using Value = std::variant<int, std::string>;

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* statements[kStatementCount] = {};
    std::filesystem::path file;
    std::filesystem::path unreadable;
    // Used while no file is open: the values of this run only.
    std::map<std::string, Value, std::less<>> memory;
};

Store& State() {
    static Store store;
    return store;
}

// SQLite binds a null pointer as NULL, so an empty view still needs a real address.
const char* TextOf(std::string_view text) {
    return text.data() ? text.data() : "";
}

// Resets the statement on every exit, so a reused statement never holds a read transaction open.
class Bound {
  public:
    Bound(Statement which, std::string_view key) : _stmt(State().statements[which]) {
        if (_stmt) sqlite3_bind_text(_stmt, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    ~Bound() {
        if (_stmt) {
            sqlite3_reset(_stmt);
            sqlite3_clear_bindings(_stmt);
        }
    }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    sqlite3_stmt* get() const { return _stmt; }

  private:
    sqlite3_stmt* _stmt;
};

void LogFailure(std::string_view what, std::string_view key) {
    auto& s = State();
    Debug::LogError("Preferences: " + std::string(what) + " of '" + std::string(key) +
                    "' failed: " + (s.db ? sqlite3_errmsg(s.db) : "no database"));
}

// Runs a write statement to completion; with autocommit this is its own committed transaction.
void RunWrite(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    if (sqlite3_step(stmt) != SQLITE_DONE) LogFailure(what, key);
    // Inside a batch nothing is committed yet: its commit tells.
    if (g_afterWrite && sqlite3_get_autocommit(State().db)) g_afterWrite();
}

void CloseDatabase() {
    auto& s = State();
    for (auto*& stmt : s.statements) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

bool QuickCheckPasses(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        ok = text && std::string_view(text) == "ok";
    }
    sqlite3_finalize(stmt);
    return ok;
}

}  // namespace

bool Preferences::Open(const std::filesystem::path& file) {
    Close();
    auto& s = State();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    auto fail = [&](std::string_view why) {
        Debug::LogError("Preferences: cannot open " + file.string() + ": " + std::string(why) +
                        "; values are kept for this run only");
        CloseDatabase();
        s.unreadable = file;
        return false;
    };
    if (sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return fail(s.db ? sqlite3_errmsg(s.db) : "out of memory");
    }
    // A second process (the save tool) may hold the lock for a moment.
    sqlite3_busy_timeout(s.db, 2000);
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(s.db, kForeignCheck, -1, &stmt, nullptr) != SQLITE_OK) {
            return fail(sqlite3_errmsg(s.db));
        }
        const int rc = sqlite3_step(stmt);
        const bool foreign = rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) > 0 && sqlite3_column_int(stmt, 1) == 0;
        const std::string why = rc == SQLITE_ROW ? "" : sqlite3_errmsg(s.db);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW) return fail(why);
        if (foreign) return fail("it is another program's database (it has tables but no prefs); it is left untouched");
    }
    char* error = nullptr;
    if (sqlite3_exec(s.db, kSetup, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "setup failed";
        sqlite3_free(error);
        return fail(why);
    }
    // A damaged file is left untouched for repair rather than written over.
    if (!QuickCheckPasses(s.db)) return fail("the file is damaged");
    for (int i = 0; i < kStatementCount; ++i) {
        if (sqlite3_prepare_v3(s.db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &s.statements[i],
                               nullptr) != SQLITE_OK) {
            return fail(sqlite3_errmsg(s.db));
        }
    }
    s.file = file;
    s.unreadable.clear();
    s.memory.clear();
    return true;
}

std::filesystem::path Preferences::UnreadableFile() {
    return State().unreadable;
}

Preferences::CrashSafeWrites::CrashSafeWrites() {
    if (sqlite3* db = State().db) sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

Preferences::CrashSafeWrites::~CrashSafeWrites() {
    if (sqlite3* db = State().db) sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

void Preferences::Close() {
    CloseDatabase();
    State().file.clear();
}

bool Preferences::IsOpen() {
    return State().db != nullptr;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    auto& s = State();
    if (!s.db) {
        auto it = s.memory.find(key);
        if (it == s.memory.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
        return std::get<int>(it->second);
    }
    Bound stmt(kGet, key);
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return defaultValue;
    if (rc != SQLITE_ROW) {
        LogFailure("reading", key);
        return defaultValue;
    }
    if (sqlite3_column_type(stmt.get(), 0) != SQLITE_INTEGER) return defaultValue;
    sqlite3_int64 value = sqlite3_column_int64(stmt.get(), 0);
    if (value < INT_MIN || value > INT_MAX) return defaultValue;
    return static_cast<int>(value);
}

void Preferences::SetInt(std::string_view key, int value) {
    auto& s = State();
    if (!s.db) {
        s.memory.insert_or_assign(std::string(key), value);
        return;
    }
    Bound stmt(kSet, key);
    sqlite3_bind_int(stmt.get(), 2, value);
    RunWrite(stmt.get(), "writing", key);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    auto& s = State();
    if (!s.db) {
        auto it = s.memory.find(key);
        if (it == s.memory.end() || !std::holds_alternative<std::string>(it->second)) {
            return std::string(defaultValue);
        }
        return std::get<std::string>(it->second);
    }
    Bound stmt(kGet, key);
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return std::string(defaultValue);
    if (rc != SQLITE_ROW) {
        LogFailure("reading", key);
        return std::string(defaultValue);
    }
    if (sqlite3_column_type(stmt.get(), 0) != SQLITE_TEXT) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    int size = sqlite3_column_bytes(stmt.get(), 0);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    auto& s = State();
    if (!s.db) {
        s.memory.insert_or_assign(std::string(key), std::string(value));
        return;
    }
    Bound stmt(kSet, key);
    sqlite3_bind_text(stmt.get(), 2, TextOf(value), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    RunWrite(stmt.get(), "writing", key);
}

Preferences::Stored Preferences::GetStored(std::string_view key, std::string& bytes) {
    auto& s = State();
    bytes.clear();
    if (!s.db) {
        auto it = s.memory.find(key);
        if (it == s.memory.end()) return Stored::Absent;
        if (const auto* text = std::get_if<std::string>(&it->second)) {
            bytes = *text;
            return Stored::Text;
        }
        bytes = std::to_string(std::get<int>(it->second));
        return Stored::Other;
    }
    Bound stmt(kGet, key);
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return Stored::Absent;
    if (rc != SQLITE_ROW) {
        LogFailure("reading", key);
        return Stored::Absent;
    }
    const int type = sqlite3_column_type(stmt.get(), 0);
    if (type == SQLITE_NULL) return Stored::Other;
    const void* data = type == SQLITE_BLOB ? sqlite3_column_blob(stmt.get(), 0) : sqlite3_column_text(stmt.get(), 0);
    const int size = sqlite3_column_bytes(stmt.get(), 0);
    if (data && size > 0) bytes.assign(static_cast<const char*>(data), static_cast<size_t>(size));
    return type == SQLITE_TEXT ? Stored::Text : type == SQLITE_BLOB ? Stored::Blob : Stored::Other;
}

bool Preferences::HasKey(std::string_view key) {
    auto& s = State();
    if (!s.db) return s.memory.find(key) != s.memory.end();
    Bound stmt(kHas, key);
    int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("reading", key);
    return rc == SQLITE_ROW;
}

void Preferences::DeleteKey(std::string_view key) {
    auto& s = State();
    if (!s.db) {
        if (auto it = s.memory.find(key); it != s.memory.end()) s.memory.erase(it);
        return;
    }
    Bound stmt(kDelete, key);
    RunWrite(stmt.get(), "deleting", key);
}

void Preferences::DeleteAll() {
    auto& s = State();
    if (!s.db) {
        s.memory.clear();
        return;
    }
    sqlite3_stmt* stmt = s.statements[kDeleteAll];
    RunWrite(stmt, "deleting", "*");
    sqlite3_reset(stmt);
}

std::vector<std::string> Preferences::Keys() {
    auto& s = State();
    std::vector<std::string> keys;
    if (!s.db) {
        for (const auto& [key, value] : s.memory) keys.push_back(key);
        return keys;
    }
    sqlite3_stmt* stmt = s.statements[kKeys];
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        int size = sqlite3_column_bytes(stmt, 0);
        keys.emplace_back(text ? std::string(text, static_cast<size_t>(size)) : std::string());
    }
    if (rc != SQLITE_DONE) LogFailure("listing", "*");
    sqlite3_reset(stmt);
    return keys;
}

void Preferences::ForEach(const std::function<void(const Entry&)>& visit) {
    auto& s = State();
    if (!s.db) {
        for (const auto& [key, value] : s.memory) {
            if (const int* number = std::get_if<int>(&value)) {
                const std::string text = std::to_string(*number);
                visit({key, Stored::Other, number, text});
            } else {
                visit({key, Stored::Text, nullptr, std::get<std::string>(value)});
            }
        }
        return;
    }
    sqlite3_stmt* stmt = s.statements[kAll];
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string_view key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        const int type = sqlite3_column_type(stmt, 1);
        int number = 0;
        const int* numberPtr = nullptr;
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
            if (value >= INT_MIN && value <= INT_MAX) {
                number = static_cast<int>(value);
                numberPtr = &number;
            }
        }
        std::string_view bytes;
        if (type != SQLITE_NULL) {
            const void* data = type == SQLITE_BLOB ? sqlite3_column_blob(stmt, 1) : sqlite3_column_text(stmt, 1);
            const int size = sqlite3_column_bytes(stmt, 1);
            if (data && size > 0) bytes = std::string_view(static_cast<const char*>(data), static_cast<size_t>(size));
        }
        const Stored stored = type == SQLITE_TEXT ? Stored::Text : type == SQLITE_BLOB ? Stored::Blob : Stored::Other;
        visit({key, stored, numberPtr, bytes});
    }
    if (rc != SQLITE_DONE) LogFailure("listing", "*");
    sqlite3_reset(stmt);
}

void Preferences::BeginBatch() {
    auto& s = State();
    if (s.db && sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogFailure("starting a batch", "*");
    }
}

bool Preferences::CommitBatch() {
    auto& s = State();
    if (!s.db || sqlite3_get_autocommit(s.db)) return true;
    if (sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        if (g_afterWrite) g_afterWrite();
        return true;
    }
    LogFailure("committing a batch", "*");
    sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void Preferences::SetAfterWrite(void (*afterWrite)()) { g_afterWrite = afterWrite; }
