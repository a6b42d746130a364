#include "platform/services/desktop/DesktopSocialAccount.h"

#include <nlohmann/json.hpp>

#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/services/AccountRequests.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopSignInWindow.h"

using AccountRequests::WhenDone;

void DesktopSocialAccount::Authenticate(std::function<void(bool success)> done) {
    _waiting.push_back(std::move(done));
    if (_waiting.size() > 1) return;  // a sign-in is already under way; it answers every caller
    if (_session) {
        std::weak_ptr<bool> alive = _alive;
        Services::Post([this, alive] {
            if (!alive.expired()) Answer(true);
        });
        return;
    }
    if (auto kept = AccountSession::Read()) return CheckKeptSession(std::move(*kept));
    OpenWindow({});
}

void DesktopSocialAccount::CheckKeptSession(AccountSession kept) {
    const std::string root = AccountSession::ServerRoot();
    _check = Http::Get(root + "/sessions/me", {{"Authorization", "Bearer " + kept.token}}, kCheckTimeoutSeconds);
    WhenDone(_check, _alive, [this, kept = std::move(kept)](const HttpRequest& request) {
        _check.reset();
        const auto json = nlohmann::json::parse(request.text(), nullptr, false);
        if (request.statusCode() == 200 && json.is_object() && json.contains("id") &&
            json["id"].is_number_integer() && std::to_string(json["id"].get<long long>()) == kept.id) {
            _session = kept;
            if (json.contains("name") && json["name"].is_string()) _session->name = json["name"].get<std::string>();
            Debug::Log("Account: signed in as " + _session->name + " with the kept session");
            return Answer(true);
        }
        if (request.statusCode() == 401) {
            Debug::Log("Account: the kept session has ended");
            AccountSession::Erase();
            return OpenWindow("SignIn_SessionEnded");
        }
        Debug::LogWarning("Account: the kept session cannot be checked: " +
                          (request.hasError() ? request.error() : std::string("an unreadable answer")));
        OpenWindow("SignIn_Unreachable");
    });
}

void DesktopSocialAccount::OpenWindow(const std::string& messageId) {
    std::weak_ptr<bool> alive = _alive;
    DesktopSignInWindow::Open(
        [this, alive](std::optional<AccountSession> session) {
            if (alive.expired()) return;
            if (session) {
                AccountSession::Write(*session);
                _session = std::move(session);
            }
            Answer(_session.has_value());
        },
        messageId);
}

void DesktopSocialAccount::Answer(bool success) {
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& done : waiting) {
        if (done) done(success);
    }
}

void DesktopSocialAccount::SessionRefused() {
    if (!_session) return;
    Debug::Log("Account: the server ended the session of " + _session->name);
    Forget();
}

void DesktopSocialAccount::Forget() {
    _session.reset();
    AccountSession::Erase();
}

void DesktopSocialAccount::SignOut() {
    if (_session) Debug::Log("Account: signed out of " + _session->name);
    const std::string token = _session ? _session->token : std::string();
    Forget();
    // The session is gone here whatever the server answers; telling it only ends it there too.
    AccountRequests::SignOut(AccountSession::ServerRoot(), token);
}

void DesktopSocialAccount::DeleteAccount(const std::string& password, DeletionDone done) {
    const std::string root = AccountSession::ServerRoot();
    if (!_session || root.empty()) {
        std::weak_ptr<bool> alive = _alive;
        const Deletion why = _session ? Deletion::Failed : Deletion::SessionEnded;
        Services::Post([alive, done = std::move(done), why] {
            if (!alive.expired() && done) done(why, 0);
        });
        return;
    }
    auto request = AccountRequests::DeleteAccount(root, _session->token, password);
    WhenDone(request, _alive, [this, done = std::move(done)](const HttpRequest& answer) {
        int retryAfter = 0;
        const Deletion result = AccountRequests::DeletionResult(answer, retryAfter);
        if (result == Deletion::Deleted && _session) Debug::Log("Account: the account " + _session->name + " was deleted");
        if (result == Deletion::Deleted || result == Deletion::SessionEnded) Forget();
        if (done) done(result, retryAfter);
    });
}
