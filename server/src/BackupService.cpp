#include "BackupService.h"

#include <spdlog/spdlog.h>

#include <boost/asio/ip/address.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "Crypto.h"
#include "Requests.h"

namespace rovaro::server {

HttpResponse JsonResponse(const HttpRequest& request, http::status status, std::string body) {
    HttpResponse response{status, request.version()};
    response.set(http::field::server, "rovaro-server");
    response.set(http::field::content_type, "application/json");
    response.set(http::field::cache_control, "no-store");
    response.keep_alive(request.keep_alive());
    response.body() = std::move(body);
    response.prepare_payload();
    return response;
}

HttpResponse ErrorResponse(const HttpRequest& request, http::status status, std::string_view message) {
    return JsonResponse(request, status, "{\"error\":" + requests::Quote(message) + "}");
}

namespace {

std::string AccountJson(const Account& account, const std::string* token) {
    nlohmann::json json{{"id", account.id}, {"name", account.name}};
    if (token) json["token"] = *token;
    return json.dump();
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What limits count an address as: an IPv6 client holds a whole /64.
std::string AddressKey(const std::string& remote) {
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(remote, ec);
    if (ec || !address.is_v6() || address.to_v6().is_v4_mapped()) return remote;
    auto bytes = address.to_v6().to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return boost::asio::ip::address_v6(bytes).to_string() + "/64";
}

// The attempts' keys are hashes: the table holds no name or address.
std::string Key(std::string_view kind, const std::string& a, const std::string& b = {}) {
    return Crypto::TokenHash(std::string(kind) + '\n' + a + '\n' + b);
}

constexpr Attempts::Rule kPerNameAndAddress{5, 60};
constexpr Attempts::Rule kPerName{1 << 30, 15 * 60, 5, 60};

HttpResponse Limited(const HttpRequest& request, http::status status, std::int64_t seconds, std::string_view why) {
    HttpResponse response = ErrorResponse(request, status, why);
    response.set(http::field::retry_after, std::to_string(std::max<std::int64_t>(1, seconds)));
    return response;
}

HttpResponse NoContent(const HttpRequest& request) {
    HttpResponse response{http::status::no_content, request.version()};
    response.set(http::field::server, "rovaro-server");
    response.keep_alive(request.keep_alive());
    response.prepare_payload();
    return response;
}

// How long a session's use may go unrecorded: its last use is written at most once in this.
std::int64_t TouchAfter(std::int64_t life) { return std::clamp<std::int64_t>(life / 4, 1, 86400); }

}  // namespace

BackupService::BackupService(Storage& storage, Metrics& metrics, BackupSettings settings)
    : _storage(storage),
      _metrics(metrics),
      _settings(std::move(settings)),
      _hashing(_settings.hashThreads, _settings.hashQueue),
      _commit(storage, [&metrics](const std::string& why) {
          metrics.DatabaseError();
          spdlog::error("backup store failed: {}", why);
      }) {
    _sweeper = std::thread([this] {
        std::unique_lock lock(_sweepMutex);
        while (!_stopping) {
            lock.unlock();
            Sweep();
            lock.lock();
            _sweepWake.wait_for(lock, std::chrono::minutes(10), [this] { return _stopping; });
        }
    });
}

BackupService::~BackupService() {
    // The event loops have stopped: lookups that never came back never will.
    _storage.EndLookUps();
    {
        std::lock_guard lock(_sweepMutex);
        _stopping = true;
    }
    _sweepWake.notify_all();
    _sweeper.join();
}

void BackupService::Sweep() {
    try {
        const std::int64_t now = Now();
        const std::int64_t sessions = _storage.SweepSessions(now);
        _storage.RecentAttempts().Sweep(now);
        if (sessions > 0) spdlog::info("{} sessions unused for {} days ended", sessions, _storage.SessionLife() / 86400);
    } catch (const std::exception& e) {
        spdlog::warn("sweep of old sessions failed: {}", e.what());
    }
}

void BackupService::AddRoutes(Router& router) {
    // Runs a handler with the database's and the unexpected failures answered.
    auto guarded = [this](auto method) {
        return [this, method](std::shared_ptr<const Request> request, Reply reply) {
            try {
                (this->*method)(request, reply);
            } catch (...) {
                AnswerFailure(*request, reply, std::current_exception());
            }
        };
    };
    // Only a database across the network makes a handler wait; hashing goes to its own pool.
    const bool waits = !_storage.QuickReads();
    router.Add({http::verb::post, "/accounts", "POST /accounts", guarded(&BackupService::CreateAccount), waits});
    router.Add({http::verb::delete_, "/accounts/me", "DELETE /accounts/me", guarded(&BackupService::DeleteAccount),
                waits});
    router.Add({http::verb::post, "/sessions", "POST /sessions", guarded(&BackupService::SignIn), waits});
    router.Add({http::verb::delete_, "/sessions", "DELETE /sessions", guarded(&BackupService::SignOutEverywhere),
                waits});
    router.Add({http::verb::get, "/sessions/me", "GET /sessions/me", guarded(&BackupService::CheckSession), waits});
    router.Add({http::verb::delete_, "/sessions/me", "DELETE /sessions/me", guarded(&BackupService::SignOut), waits});
    // The game's requests wait only where the storage cannot look sessions up without waiting.
    router.Add({http::verb::post, "/gamedata", "POST /gamedata", guarded(&BackupService::GameData),
                waits && !_storage.AsyncLookUps()});
    router.Add({http::verb::get, "/healthz", "GET /healthz",
                [](std::shared_ptr<const Request> request, Reply reply) {
                    reply(JsonResponse(request->http, http::status::ok, "{\"status\":\"ok\"}"));
                },
                false});
    router.Add({http::verb::get, "/metrics", "GET /metrics",
                [this](std::shared_ptr<const Request> request, Reply reply) {
                    HttpResponse response = JsonResponse(request->http, http::status::ok, _metrics.Text());
                    response.set(http::field::content_type, "text/plain; version=0.0.4");
                    reply(std::move(response));
                },
                false});
}

std::optional<std::string> BackupService::TokenHashOf(const Request& request) {
    auto header = request.http.find(http::field::authorization);
    if (header == request.http.end()) return std::nullopt;
    auto token = requests::BearerToken(header->value());
    if (!token) return std::nullopt;
    return Crypto::TokenHash(*token);
}

void BackupService::Used(const std::string& tokenHash, const Account& account) {
    const std::int64_t now = Now();
    if (account.sessionUsedAt < now - TouchAfter(_storage.SessionLife())) _storage.TouchSession(tokenHash, now);
}

std::optional<Account> BackupService::SessionOf(const Request& request) {
    const auto hash = TokenHashOf(request);
    if (!hash) return std::nullopt;
    auto account = _storage.FindSession(*hash);
    if (account) Used(*hash, *account);
    return account;
}

std::string BackupService::NewSession(const Account& account) {
    std::string token = Crypto::NewToken();
    _storage.CreateSession(Crypto::TokenHash(token), account.id);
    return token;
}

std::int64_t BackupService::TakeCheck(const std::string& name, const std::string& remote, bool& nameTaken) {
    Attempts& attempts = _storage.RecentAttempts();
    const std::string lower = Lower(name), address = AddressKey(remote);
    const std::int64_t now = Now();
    nameTaken = false;
    const std::string pairKey = Key("sign-in", lower, address);
    if (const auto wait = attempts.Take(pairKey, kPerNameAndAddress, now)) return wait;
    if (attempts.Seen(Key("trusted", lower, address), now)) return 0;
    if (const auto wait = attempts.Take(Key("sign-in", lower), kPerName, now)) {
        attempts.Give(pairKey);
        return wait;
    }
    nameTaken = true;
    return 0;
}

void BackupService::GiveCheck(const std::string& name, const std::string& remote, bool nameTaken) {
    Attempts& attempts = _storage.RecentAttempts();
    const std::string lower = Lower(name);
    attempts.Give(Key("sign-in", lower, AddressKey(remote)));
    if (nameTaken) attempts.Give(Key("sign-in", lower));
}

void BackupService::Trust(const std::string& name, const std::string& remote) {
    _storage.RecentAttempts().Mark(Key("trusted", Lower(name), AddressKey(remote)), Now(), _storage.SessionLife());
}

bool BackupService::Hash(const std::shared_ptr<const Request>& request, Reply& reply, std::function<void(Reply&)> job) {
    const bool queued = _hashing.Submit([this, request, reply, job = std::move(job)]() mutable {
        try {
            job(reply);
        } catch (...) {
            AnswerFailure(*request, reply, std::current_exception());
        }
    });
    if (!queued) {
        spdlog::warn("{} {} refused: the password checks are all busy", std::string(request->http.method_string()),
                     request->path);
        reply(Limited(request->http, http::status::service_unavailable, 2, "busy, try again shortly"));
    }
    return queued;
}

void BackupService::CreateAccount(const std::shared_ptr<const Request>& request, Reply& reply) {
    const HttpRequest& http = request->http;
    std::string error;
    auto credentials = requests::ParseCredentials(http.body(), error);
    if (!credentials) return reply(ErrorResponse(http, http::status::bad_request, error));
    if (!requests::ValidName(credentials->name))
        return reply(ErrorResponse(http, http::status::bad_request, "a name is 3 to 32 letters, digits, '_', '-' or '.'"));
    if (const std::string problem = requests::PasswordProblem(credentials->password); !problem.empty())
        return reply(ErrorResponse(http, http::status::bad_request, problem));

    // A taken name costs no hash and no attempt.
    if (_storage.FindAccount(credentials->name))
        return reply(ErrorResponse(http, http::status::conflict, "the name is taken"));
    Attempts& attempts = _storage.RecentAttempts();
    const std::int64_t now = Now();
    const std::string addressKey = Key("sign-up", AddressKey(request->remote));
    const std::string allKey = Key("sign-up", "");
    if (const auto wait = attempts.Take(addressKey, {_settings.accountsPerAddress, 3600}, now)) {
        spdlog::warn("sign-up refused from {}: too many new accounts from the address", request->remote);
        return reply(Limited(http, http::status::too_many_requests, wait, "too many new accounts from this address"));
    }
    if (const auto wait = attempts.Take(allKey, {_settings.accountsPerHour, 3600}, now)) {
        attempts.Give(addressKey);
        spdlog::warn("sign-up refused: {} new accounts this hour", _settings.accountsPerHour);
        return reply(Limited(http, http::status::too_many_requests, wait, "too many new accounts, try again later"));
    }
    auto giveBack = [this, addressKey, allKey] {
        _storage.RecentAttempts().Give(addressKey);
        _storage.RecentAttempts().Give(allKey);
    };
    const bool queued = Hash(request, reply, [this, request, credentials = *credentials, giveBack](Reply& answer) {
        auto hash = Crypto::HashPassword(credentials.password);
        if (!hash) {
            giveBack();
            spdlog::error("password hashing ran out of memory");
            return answer(Limited(request->http, http::status::service_unavailable, 2, "try again later"));
        }
        auto account = _storage.CreateAccount(credentials.name, *hash);
        if (!account) {
            giveBack();
            return answer(ErrorResponse(request->http, http::status::conflict, "the name is taken"));
        }
        Trust(account->name, request->remote);
        const std::string token = NewSession(*account);
        spdlog::info("account {} created", account->name);
        answer(JsonResponse(request->http, http::status::created, AccountJson(*account, &token)));
    });
    if (!queued) giveBack();
}

void BackupService::SignIn(const std::shared_ptr<const Request>& request, Reply& reply) {
    const HttpRequest& http = request->http;
    std::string error;
    auto credentials = requests::ParseCredentials(http.body(), error);
    if (!credentials) return reply(ErrorResponse(http, http::status::bad_request, error));
    const bool validName = requests::ValidName(credentials->name);
    // Invalid names share one key, so that their variety cannot grow the table.
    const std::string name = validName ? credentials->name : std::string("\n");
    bool nameTaken = false;
    if (const auto wait = TakeCheck(name, request->remote, nameTaken)) {
        spdlog::warn("sign-in refused for {} from {}: too many failures", validName ? name : "an invalid name",
                     request->remote);
        return reply(Limited(http, http::status::too_many_requests, wait, "too many failed sign-ins"));
    }
    std::optional<Account> account;
    if (validName) account = _storage.FindAccount(name);
    const bool queued =
        Hash(request, reply, [this, request, name, nameTaken, account, password = credentials->password](Reply& answer) {
            const bool ok = account ? Crypto::VerifyPassword(account->passwordHash, password)
                                    : (Crypto::VerifyNothing(password), false);
            if (!ok) return answer(ErrorResponse(request->http, http::status::unauthorized, "wrong name or password"));
            GiveCheck(name, request->remote, nameTaken);
            Trust(account->name, request->remote);
            const std::string token = NewSession(*account);
            answer(JsonResponse(request->http, http::status::created, AccountJson(*account, &token)));
        });
    if (!queued) GiveCheck(name, request->remote, nameTaken);
}

void BackupService::DeleteAccount(const std::shared_ptr<const Request>& request, Reply& reply) {
    const HttpRequest& http = request->http;
    const auto account = SessionOf(*request);
    if (!account) return reply(ErrorResponse(http, http::status::unauthorized, "not signed in"));
    std::optional<std::string> password;
    auto json = nlohmann::json::parse(http.body(), nullptr, false);
    if (json.is_object() && json.contains("password") && json["password"].is_string())
        password = json["password"].get<std::string>();
    if (!password) return reply(ErrorResponse(http, http::status::bad_request, "the body is {\"password\": \"...\"}"));
    bool nameTaken = false;
    if (const auto wait = TakeCheck(account->name, request->remote, nameTaken)) {
        spdlog::warn("deletion of {} refused from {}: too many failures", account->name, request->remote);
        return reply(Limited(http, http::status::too_many_requests, wait, "too many wrong passwords"));
    }
    const bool queued = Hash(request, reply, [this, request, id = account->id, name = account->name, nameTaken,
                                              password = std::move(*password)](Reply& answer) {
        // The hash as it is now: the session may be older than a change of it.
        const auto current = _storage.FindAccount(name);
        if (!current || current->id != id || !Crypto::VerifyPassword(current->passwordHash, password))
            return answer(ErrorResponse(request->http, http::status::forbidden, "wrong password"));
        GiveCheck(name, request->remote, nameTaken);
        if (_storage.DeleteAccount(id)) spdlog::info("account {} deleted by its owner", name);
        answer(NoContent(request->http));
    });
    if (!queued) GiveCheck(account->name, request->remote, nameTaken);
}

void BackupService::CheckSession(const std::shared_ptr<const Request>& request, Reply& reply) {
    auto account = SessionOf(*request);
    if (!account) return reply(ErrorResponse(request->http, http::status::unauthorized, "not signed in"));
    reply(JsonResponse(request->http, http::status::ok, AccountJson(*account, nullptr)));
}

void BackupService::SignOut(const std::shared_ptr<const Request>& request, Reply& reply) {
    const auto hash = TokenHashOf(*request);
    if (!hash || !_storage.DeleteSession(*hash))
        return reply(ErrorResponse(request->http, http::status::unauthorized, "not signed in"));
    reply(NoContent(request->http));
}

void BackupService::SignOutEverywhere(const std::shared_ptr<const Request>& request, Reply& reply) {
    const auto account = SessionOf(*request);
    if (!account) return reply(ErrorResponse(request->http, http::status::unauthorized, "not signed in"));
    const std::int64_t ended = _storage.DeleteSessions(account->id);
    spdlog::info("{} sessions of {} ended by its owner", ended, account->name);
    reply(NoContent(request->http));
}

void BackupService::GameData(const std::shared_ptr<const Request>& request, Reply& reply) {
    const HttpRequest& http = request->http;
    std::string error;
    auto parsed = requests::ParseGameData(http.body(), error);
    if (!parsed) return reply(ErrorResponse(http, http::status::bad_request, error));
    if (parsed->appkey != _settings.appKey)
        return reply(ErrorResponse(http, http::status::forbidden, "wrong application key"));
    const auto hash = TokenHashOf(*request);
    if (!hash) {
        // A token that is no longer (or never was) a session asks the game to sign in again; no
        // token at all is a refusal like any other.
        const bool hasToken = http.find(http::field::authorization) != http.end();
        return reply(ErrorResponse(http, hasToken ? http::status::unauthorized : http::status::forbidden,
                                   "a valid bearer token is needed"));
    }
    // The record is read here, where the request was, not where the lookup answers; a bad one is
    // refused once the token is known to be the account's, as any other.
    std::optional<std::string> recordError;
    if (std::string problem; parsed->order != 1 && !requests::IsProgressRecord(parsed->data, problem))
        recordError = std::move(problem);
    // A fetch reads the session and the backup together; a store needs only the session.
    _storage.LookUpSession(
        request->executor, *hash, parsed->order == 1,
        [this, request, reply, hash = *hash, parsed = std::move(*parsed), recordError](
            std::optional<Storage::SessionBackup> found, std::exception_ptr failure) mutable {
            try {
                if (failure) std::rethrow_exception(failure);
                if (!found) {
                    reply(ErrorResponse(request->http, http::status::unauthorized,
                                        "a valid bearer token is needed"));
                } else if (found->account.sessionUsedAt >= Now() - TouchAfter(_storage.SessionLife())) {
                    GameDataOf(request, reply, parsed, recordError, *found);
                } else {
                    // The use is recorded before the answer, as on every other route.
                    _storage.TouchSession(
                        request->executor, hash, Now(),
                        [this, request, reply, parsed = std::move(parsed), recordError,
                         found = std::move(*found)](std::exception_ptr touchFailure) mutable {
                            try {
                                if (touchFailure) std::rethrow_exception(touchFailure);
                                GameDataOf(request, reply, parsed, recordError, found);
                            } catch (...) {
                                AnswerFailure(*request, reply, std::current_exception());
                            }
                        });
                }
            } catch (...) {
                AnswerFailure(*request, reply, std::current_exception());
            }
        });
}

void BackupService::GameDataOf(const std::shared_ptr<const Request>& request, const Reply& reply,
                               GameDataRequest& parsed, const std::optional<std::string>& recordError,
                               Storage::SessionBackup& found) {
    const HttpRequest& http = request->http;
    const Account& account = found.account;
    // The game names the account by its ID (the desktop's account ID is the server's); the name
    // is taken too. Either way the record is the token's account's.
    if (account.name != parsed.username && std::to_string(account.id) != parsed.username)
        return reply(ErrorResponse(http, http::status::forbidden, "the token is not of this account"));

    if (parsed.order == 1) {
        _metrics.Fetch();
        if (!found.latest) return reply(JsonResponse(http, http::status::ok, "\"error\""));
        // Only strict Base64 is ever stored: nothing in it needs escaping.
        std::string body;
        body.reserve(found.latest->size() + 2);
        body += '"';
        body += *found.latest;
        body += '"';
        return reply(JsonResponse(http, http::status::ok, std::move(body)));
    }
    if (recordError) {
        spdlog::warn("store for {} refused: {}", account.name, *recordError);
        return reply(ErrorResponse(http, http::status::unprocessable_entity,
                                   "not a progress record: " + *recordError));
    }
    _commit.Submit({account.id, std::move(parsed.data)}, [this, request, reply](StoreResult result) {
        switch (result) {
            case StoreResult::Stored:
                _metrics.Store();
                return reply(JsonResponse(request->http, http::status::ok, "\"success\""));
            case StoreResult::NoAccount:
                return reply(ErrorResponse(request->http, http::status::forbidden, "no such account"));
            case StoreResult::Unavailable:
                return reply(
                    ErrorResponse(request->http, http::status::service_unavailable, "database unavailable"));
        }
    });
}

void BackupService::AnswerFailure(const Request& request, const Reply& reply, std::exception_ptr failure) {
    const std::string method(request.http.method_string());
    try {
        std::rethrow_exception(failure);
    } catch (const StorageUnavailable& e) {
        _metrics.DatabaseError();
        spdlog::error("{} {}: database unavailable: {}", method, request.path, e.what());
        reply(ErrorResponse(request.http, http::status::service_unavailable, "database unavailable"));
    } catch (const std::exception& e) {
        spdlog::error("{} {}: {}", method, request.path, e.what());
        reply(ErrorResponse(request.http, http::status::internal_server_error, "internal error"));
    }
}

}  // namespace rovaro::server
