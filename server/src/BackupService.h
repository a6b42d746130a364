#pragma once
// The backup: accounts, sessions and the game's store and fetch requests, plus /healthz and
// /metrics. Adds its routes to a Router; the database and password work runs on the caller's
// worker threads, stores go through the group commit.

#include <memory>
#include <string>

#include "GroupCommit.h"
#include "Metrics.h"
#include "RateLimiter.h"
#include "Router.h"
#include "Storage.h"

namespace rovaro::server {

class BackupService {
  public:
    BackupService(Storage& storage, Metrics& metrics, std::string appKey);

    void AddRoutes(Router& router);

  private:
    Storage& _storage;
    Metrics& _metrics;
    std::string _appKey;
    RateLimiter _limiter;
    GroupCommit _commit;

    void CreateAccount(const Request& request, Reply& reply);
    void SignIn(const Request& request, Reply& reply);
    void CheckSession(const Request& request, Reply& reply);
    void SignOut(const Request& request, Reply& reply);
    void GameData(const std::shared_ptr<const Request>& request, Reply& reply);

    // The account of the request's bearer token, or nothing.
    std::optional<Account> SessionOf(const Request& request);
    // The stored form of the request's bearer token, when it has one.
    static std::optional<std::string> TokenHashOf(const Request& request);
    std::string NewSession(const Account& account);
};

}  // namespace rovaro::server
