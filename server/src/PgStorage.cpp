#include "PgStorage.h"

#include <pqxx/pqxx>

#include <chrono>

namespace rovaro::server {

namespace {

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  id BIGSERIAL PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  backup_version BIGINT NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  account_id BIGINT NOT NULL REFERENCES accounts(id),
  created_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS backups (
  account_id BIGINT NOT NULL REFERENCES accounts(id),
  version BIGINT NOT NULL,
  data TEXT NOT NULL,
  stored_at BIGINT NOT NULL,
  PRIMARY KEY (account_id, version));
)";

}  // namespace

// Runs `work` with a pooled connection; a connection that broke is not put back.
template <typename F>
auto PgStorage::With(F&& work) {
    std::unique_ptr<pqxx::connection> connection;
    {
        std::lock_guard lock(_mutex);
        if (!_idle.empty()) {
            connection = std::move(_idle.back());
            _idle.pop_back();
        }
    }
    try {
        if (!connection) connection = std::make_unique<pqxx::connection>(_url);
        auto result = work(*connection);
        std::lock_guard lock(_mutex);
        _idle.push_back(std::move(connection));
        return result;
    } catch (const pqxx::broken_connection& e) {
        throw StorageUnavailable(std::string("PostgreSQL connection lost: ") + e.what());
    } catch (const pqxx::failure& e) {
        if (connection && connection->is_open()) {
            std::lock_guard lock(_mutex);
            _idle.push_back(std::move(connection));
        }
        throw StorageUnavailable(std::string("PostgreSQL: ") + e.what());
    }
}

PgStorage::PgStorage(std::string url) : _url(std::move(url)) {
    With([](pqxx::connection& c) {
        pqxx::work w(c);
        // Instances that start together must not race to create the tables.
        w.exec("SELECT pg_advisory_xact_lock(72830415)");
        w.exec(kSchema);
        w.commit();
        return 0;
    });
}

PgStorage::~PgStorage() = default;

std::optional<Account> PgStorage::CreateAccount(const std::string& name, const std::string& passwordHash) {
    return With([&](pqxx::connection& c) -> std::optional<Account> {
        pqxx::work w(c);
        auto r = w.exec_params("INSERT INTO accounts (name, password_hash, created_at) VALUES ($1, $2, $3) "
                               "ON CONFLICT (name) DO NOTHING RETURNING id",
                               name, passwordHash, Now());
        w.commit();
        if (r.empty()) return std::nullopt;
        return Account{r[0][0].as<std::int64_t>(), name, passwordHash};
    });
}

std::optional<Account> PgStorage::FindAccount(const std::string& name) {
    return With([&](pqxx::connection& c) -> std::optional<Account> {
        pqxx::read_transaction w(c);
        auto r = w.exec_params("SELECT id, password_hash FROM accounts WHERE name = $1", name);
        if (r.empty()) return std::nullopt;
        return Account{r[0][0].as<std::int64_t>(), name, r[0][1].as<std::string>()};
    });
}

void PgStorage::CreateSession(const std::string& tokenHash, std::int64_t accountId) {
    With([&](pqxx::connection& c) {
        pqxx::work w(c);
        w.exec_params("INSERT INTO sessions (token_hash, account_id, created_at) VALUES ($1, $2, $3)", tokenHash,
                      accountId, Now());
        w.commit();
        return 0;
    });
}

std::optional<Account> PgStorage::FindSession(const std::string& tokenHash) {
    return With([&](pqxx::connection& c) -> std::optional<Account> {
        pqxx::read_transaction w(c);
        auto r = w.exec_params("SELECT a.id, a.name FROM sessions s JOIN accounts a ON a.id = s.account_id "
                               "WHERE s.token_hash = $1",
                               tokenHash);
        if (r.empty()) return std::nullopt;
        return Account{r[0][0].as<std::int64_t>(), r[0][1].as<std::string>(), {}};
    });
}

bool PgStorage::DeleteSession(const std::string& tokenHash) {
    return With([&](pqxx::connection& c) {
        pqxx::work w(c);
        auto r = w.exec_params("DELETE FROM sessions WHERE token_hash = $1", tokenHash);
        w.commit();
        return r.affected_rows() > 0;
    });
}

void PgStorage::StoreBatch(const std::vector<StoreItem>& items, std::vector<bool>& ok) {
    ok.assign(items.size(), false);
    std::vector<bool> stored(items.size(), false);
    With([&](pqxx::connection& c) {
        pqxx::work w(c);
        const std::int64_t now = Now();
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto r = w.exec_params("UPDATE accounts SET backup_version = backup_version + 1 WHERE id = $1 "
                                   "RETURNING backup_version",
                                   items[i].accountId);
            if (r.empty()) continue;
            const auto version = r[0][0].as<std::int64_t>();
            w.exec_params("INSERT INTO backups (account_id, version, data, stored_at) VALUES ($1, $2, $3, $4)",
                          items[i].accountId, version, items[i].data, now);
            w.exec_params("DELETE FROM backups WHERE account_id = $1 AND version <= $2", items[i].accountId,
                          version - kHistory);
            stored[i] = true;
        }
        w.commit();
        return 0;
    });
    ok = stored;
}

std::optional<std::string> PgStorage::LatestBackup(std::int64_t accountId) {
    return With([&](pqxx::connection& c) -> std::optional<std::string> {
        pqxx::read_transaction w(c);
        auto r = w.exec_params("SELECT data FROM backups WHERE account_id = $1 ORDER BY version DESC LIMIT 1",
                               accountId);
        if (r.empty()) return std::nullopt;
        return r[0][0].as<std::string>();
    });
}

std::vector<BackupVersion> PgStorage::ListBackups(std::int64_t accountId) {
    return With([&](pqxx::connection& c) {
        pqxx::read_transaction w(c);
        auto r = w.exec_params("SELECT version, stored_at, length(data) FROM backups WHERE account_id = $1 "
                               "ORDER BY version DESC",
                               accountId);
        std::vector<BackupVersion> out;
        for (const auto& row : r)
            out.push_back({row[0].as<std::int64_t>(), row[1].as<std::int64_t>(), row[2].as<std::size_t>()});
        return out;
    });
}

std::optional<std::string> PgStorage::Backup(std::int64_t accountId, std::int64_t version) {
    return With([&](pqxx::connection& c) -> std::optional<std::string> {
        pqxx::read_transaction w(c);
        auto r = w.exec_params("SELECT data FROM backups WHERE account_id = $1 AND version = $2", accountId, version);
        if (r.empty()) return std::nullopt;
        return r[0][0].as<std::string>();
    });
}

}  // namespace rovaro::server
