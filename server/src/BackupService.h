#pragma once
// The backup: accounts, sessions and the game's store and fetch requests, plus /healthz and
// /metrics. Adds its routes to a Router; database work runs on the caller's worker threads,
// password hashing on a bounded pool of its own, stores go through the group commit.
//
// Limits, counted in the storage's Attempts (shared by instances on one PostgreSQL): each sign-in
// (or account deletion) takes an attempt before its hash and gives it back when the password is
// right. Five a minute per name and address; from an address that has not signed in to the name
// before, the name's failures also space the checks out, 1, 2, 4 ... up to 60 seconds apart, so
// a flood from elsewhere slows guessing but the owner still signs in from their own address.
// New accounts are limited per address and in all, per hour.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "GroupCommit.h"
#include "Metrics.h"
#include "PasswordPool.h"
#include "Requests.h"
#include "Router.h"
#include "Storage.h"

namespace rovaro::server {

struct BackupSettings {
    std::string appKey = "61korv7359";
    int hashThreads = 2;
    int hashQueue = 8;
    int accountsPerAddress = 20;  // an hour
    int accountsPerHour = 1000;
};

class BackupService {
  public:
    BackupService(Storage& storage, Metrics& metrics, BackupSettings settings);
    ~BackupService();

    void AddRoutes(Router& router);

  private:
    Storage& _storage;
    Metrics& _metrics;
    BackupSettings _settings;
    PasswordPool _hashing;
    GroupCommit _commit;
    std::mutex _sweepMutex;
    std::condition_variable _sweepWake;
    bool _stopping = false;
    std::thread _sweeper;

    void CreateAccount(const std::shared_ptr<const Request>& request, Reply& reply);
    void SignIn(const std::shared_ptr<const Request>& request, Reply& reply);
    void DeleteAccount(const std::shared_ptr<const Request>& request, Reply& reply);
    void CheckSession(const std::shared_ptr<const Request>& request, Reply& reply);
    void SignOut(const std::shared_ptr<const Request>& request, Reply& reply);
    void SignOutEverywhere(const std::shared_ptr<const Request>& request, Reply& reply);
    void GameData(const std::shared_ptr<const Request>& request, Reply& reply);
    // The game's request once its token's session is known and its use recorded.
    void GameDataOf(const std::shared_ptr<const Request>& request, const Reply& reply, GameDataRequest& parsed,
                    const std::optional<std::string>& recordError, Storage::SessionBackup& found);
    // Answers a request whose database work failed with `failure`, as the routes do.
    void AnswerFailure(const Request& request, const Reply& reply, std::exception_ptr failure);

    // Takes the attempts of a password check by `remote` on the account; 0 when taken, else the
    // seconds to wait (nothing is taken then).
    std::int64_t TakeCheck(const std::string& name, const std::string& remote, bool& nameTaken);
    void GiveCheck(const std::string& name, const std::string& remote, bool nameTaken);
    void Trust(const std::string& name, const std::string& remote);
    // Runs `job` on the hashing pool with failures answered; false (and 503 answered) when full.
    bool Hash(const std::shared_ptr<const Request>& request, Reply& reply, std::function<void(Reply&)> job);

    // The account of the request's bearer token (a live session, marked used), or nothing.
    std::optional<Account> SessionOf(const Request& request);
    void Used(const std::string& tokenHash, const Account& account);
    // The stored form of the request's bearer token, when it has one.
    static std::optional<std::string> TokenHashOf(const Request& request);
    std::string NewSession(const Account& account);
    void Sweep();
};

}  // namespace rovaro::server
