#pragma once
// The embedded database: one SQLite file in WAL mode with synchronous=FULL, so a store answered
// as done survives a power cut. Connections come from a small pool, each with its statements
// prepared once.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SqlStorage.h"

struct sqlite3;

namespace rovaro::server {

class SqliteStorage final : public SqlStorage {
  public:
    // Throws StorageUnavailable when the file cannot be opened or set up.
    explicit SqliteStorage(std::string path);
    ~SqliteStorage() override;

    bool QuickReads() const override { return true; }
    int Writers() const override { return 1; }
    Attempts& RecentAttempts() override { return *_attempts; }

    class Connection;

  private:
    std::string _path;
    std::mutex _mutex;
    std::vector<Connection*> _idle;
    std::unique_ptr<Attempts> _attempts = MemoryAttempts();

    struct Lease;
    Lease Acquire();
    void Release(Connection* connection);
    void With(Access access, const std::function<void(Statements&)>& work) override;
};

}  // namespace rovaro::server
