#include "BackupService.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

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

}  // namespace

BackupService::BackupService(Storage& storage, Metrics& metrics, std::string appKey)
    : _storage(storage),
      _metrics(metrics),
      _appKey(std::move(appKey)),
      _commit(storage, [&metrics](const std::string& why) {
          metrics.DatabaseError();
          spdlog::error("backup store failed: {}", why);
      }) {}

void BackupService::AddRoutes(Router& router) {
    // Runs a handler with the database's and the unexpected failures answered.
    auto guarded = [this](auto method) {
        return [this, method](std::shared_ptr<const Request> request, Reply reply) {
            try {
                (this->*method)(*request, reply);
            } catch (const StorageUnavailable& e) {
                _metrics.DatabaseError();
                spdlog::error("{} {}: database unavailable: {}", std::string(request->http.method_string()),
                              request->path, e.what());
                reply(ErrorResponse(request->http, http::status::service_unavailable, "database unavailable"));
            } catch (const std::exception& e) {
                spdlog::error("{} {}: {}", std::string(request->http.method_string()), request->path, e.what());
                reply(ErrorResponse(request->http, http::status::internal_server_error, "internal error"));
            }
        };
    };
    router.Add({http::verb::post, "/accounts", "POST /accounts", guarded(&BackupService::CreateAccount)});
    router.Add({http::verb::post, "/sessions", "POST /sessions", guarded(&BackupService::SignIn)});
    // Password hashing always waits; the rest only on a database across the network.
    const bool waits = !_storage.QuickReads();
    router.Add({http::verb::get, "/sessions/me", "GET /sessions/me", guarded(&BackupService::CheckSession), waits});
    router.Add({http::verb::delete_, "/sessions/me", "DELETE /sessions/me", guarded(&BackupService::SignOut), waits});
    router.Add({http::verb::post, "/gamedata", "POST /gamedata",
                [this](std::shared_ptr<const Request> request, Reply reply) {
                    try {
                        GameData(request, reply);
                    } catch (const StorageUnavailable& e) {
                        _metrics.DatabaseError();
                        spdlog::error("POST /gamedata: database unavailable: {}", e.what());
                        reply(ErrorResponse(request->http, http::status::service_unavailable, "database unavailable"));
                    }
                },
                waits});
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

std::optional<Account> BackupService::SessionOf(const Request& request) {
    const auto hash = TokenHashOf(request);
    return hash ? _storage.FindSession(*hash) : std::nullopt;
}

std::string BackupService::NewSession(const Account& account) {
    std::string token = Crypto::NewToken();
    _storage.CreateSession(Crypto::TokenHash(token), account.id);
    return token;
}

void BackupService::CreateAccount(const Request& request, Reply& reply) {
    std::string error;
    auto credentials = requests::ParseCredentials(request.http.body(), error);
    if (!credentials) return reply(ErrorResponse(request.http, http::status::bad_request, error));
    if (!requests::ValidName(credentials->name))
        return reply(ErrorResponse(request.http, http::status::bad_request,
                                   "a name is 3 to 32 letters, digits, '_', '-' or '.'"));
    if (!requests::ValidPassword(credentials->password))
        return reply(ErrorResponse(request.http, http::status::bad_request, "a password is at least 8 characters"));
    auto hash = Crypto::HashPassword(credentials->password);
    if (!hash) {
        spdlog::error("password hashing ran out of memory");
        return reply(ErrorResponse(request.http, http::status::service_unavailable, "try again later"));
    }
    auto account = _storage.CreateAccount(credentials->name, *hash);
    if (!account) return reply(ErrorResponse(request.http, http::status::conflict, "the name is taken"));
    const std::string token = NewSession(*account);
    spdlog::info("account {} created", account->name);
    reply(JsonResponse(request.http, http::status::created, AccountJson(*account, &token)));
}

void BackupService::SignIn(const Request& request, Reply& reply) {
    std::string error;
    auto credentials = requests::ParseCredentials(request.http.body(), error);
    if (!credentials) return reply(ErrorResponse(request.http, http::status::bad_request, error));
    const std::string nameKey = "name:" + credentials->name;
    const std::string addressKey = "address:" + request.remote;
    if (_limiter.Blocked(nameKey) || _limiter.Blocked(addressKey)) {
        spdlog::warn("sign-in refused for {} from {}: too many failures", requests::ValidName(credentials->name)
                         ? credentials->name : "an invalid name", request.remote);
        auto response = ErrorResponse(request.http, http::status::too_many_requests, "too many failed sign-ins");
        response.set(http::field::retry_after, "60");
        return reply(std::move(response));
    }
    std::optional<Account> account;
    if (requests::ValidName(credentials->name)) account = _storage.FindAccount(credentials->name);
    const bool ok = account ? Crypto::VerifyPassword(account->passwordHash, credentials->password)
                            : (Crypto::VerifyNothing(credentials->password), false);
    if (!ok) {
        _limiter.Fail(nameKey);
        _limiter.Fail(addressKey);
        return reply(ErrorResponse(request.http, http::status::unauthorized, "wrong name or password"));
    }
    const std::string token = NewSession(*account);
    reply(JsonResponse(request.http, http::status::created, AccountJson(*account, &token)));
}

void BackupService::CheckSession(const Request& request, Reply& reply) {
    auto account = SessionOf(request);
    if (!account) return reply(ErrorResponse(request.http, http::status::unauthorized, "not signed in"));
    reply(JsonResponse(request.http, http::status::ok, AccountJson(*account, nullptr)));
}

void BackupService::SignOut(const Request& request, Reply& reply) {
    auto header = request.http.find(http::field::authorization);
    auto token = header == request.http.end() ? std::nullopt : requests::BearerToken(header->value());
    if (!token || !_storage.DeleteSession(Crypto::TokenHash(*token)))
        return reply(ErrorResponse(request.http, http::status::unauthorized, "not signed in"));
    HttpResponse response{http::status::no_content, request.http.version()};
    response.set(http::field::server, "rovaro-server");
    response.keep_alive(request.http.keep_alive());
    response.prepare_payload();
    reply(std::move(response));
}

void BackupService::GameData(const std::shared_ptr<const Request>& request, Reply& reply) {
    const HttpRequest& http = request->http;
    std::string error;
    auto parsed = requests::ParseGameData(http.body(), error);
    if (!parsed) return reply(ErrorResponse(http, http::status::bad_request, error));
    if (parsed->appkey != _appKey) return reply(ErrorResponse(http, http::status::forbidden, "wrong application key"));
    // A fetch reads the session and the backup together; a store needs only the session.
    std::optional<Account> account;
    std::optional<std::string> latest;
    if (parsed->order == 1) {
        if (const auto hash = TokenHashOf(*request)) {
            if (auto found = _storage.FindSessionWithLatestBackup(*hash)) {
                account = std::move(found->account);
                latest = std::move(found->latest);
            }
        }
    } else {
        account = SessionOf(*request);
    }
    if (!account) {
        // A token that is no longer (or never was) a session asks the game to sign in again; no
        // token at all is a refusal like any other.
        const bool hasToken = http.find(http::field::authorization) != http.end();
        return reply(ErrorResponse(http, hasToken ? http::status::unauthorized : http::status::forbidden,
                                   "a valid bearer token is needed"));
    }
    // The game names the account by its ID (the desktop's account ID is the server's); the name
    // is taken too. Either way the record is the token's account's.
    if (account->name != parsed->username && std::to_string(account->id) != parsed->username)
        return reply(ErrorResponse(http, http::status::forbidden, "the token is not of this account"));

    if (parsed->order == 1) {
        _metrics.Fetch();
        if (!latest) return reply(JsonResponse(http, http::status::ok, "\"error\""));
        // Only strict Base64 is ever stored: nothing in it needs escaping.
        std::string body;
        body.reserve(latest->size() + 2);
        body += '"';
        body += *latest;
        body += '"';
        return reply(JsonResponse(http, http::status::ok, std::move(body)));
    }
    if (!requests::IsProgressRecord(parsed->data, error)) {
        spdlog::warn("store for {} refused: {}", account->name, error);
        return reply(ErrorResponse(http, http::status::unprocessable_entity, "not a progress record: " + error));
    }
    _commit.Submit({account->id, std::move(parsed->data)},
                   [this, request, reply = std::move(reply)](StoreResult result) {
                       switch (result) {
                           case StoreResult::Stored:
                               _metrics.Store();
                               return reply(JsonResponse(request->http, http::status::ok, "\"success\""));
                           case StoreResult::NoAccount:
                               return reply(ErrorResponse(request->http, http::status::forbidden, "no such account"));
                           case StoreResult::Unavailable:
                               return reply(ErrorResponse(request->http, http::status::service_unavailable,
                                                          "database unavailable"));
                       }
                   });
}

}  // namespace rovaro::server
