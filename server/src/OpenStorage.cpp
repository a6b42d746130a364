/*
 * Chooses the backend by the address alone: an empty one opens a SQLite file under the data
 * directory, a PostgreSQL scheme a PgStorage, anything else throws.
 */
#include "PgStorage.h"
#include "SqliteStorage.h"

namespace rovaro::server {

std::unique_ptr<Storage> OpenStorage(const std::string& dbUrl, const std::string& dataDir, int threads) {
    if (dbUrl.empty()) return std::make_unique<SqliteStorage>(dataDir + "/backups.sqlite3");
    if (dbUrl.rfind("postgresql://", 0) == 0 || dbUrl.rfind("postgres://", 0) == 0)
        return std::make_unique<PgStorage>(dbUrl, threads);
    throw StorageUnavailable("--db takes a postgresql:// address");
}

}  // namespace rovaro::server
