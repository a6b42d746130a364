#include "platform/services/AccountRequests.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/services/Services.h"

namespace AccountRequests {

void WhenDone(std::shared_ptr<HttpRequest> request, std::weak_ptr<bool> alive,
              std::function<void(const HttpRequest&)> then) {
    Services::PostAfter(0, [request, alive, then = std::move(then)]() mutable {
        if (alive.expired()) return;
        if (!request->isDone()) return WhenDone(std::move(request), std::move(alive), std::move(then));
        then(*request);
    });
}

void SignOut(const std::string& root, const std::string& token) {
    if (root.empty() || token.empty()) return;
    auto request = Http::Delete(root + "/sessions/me", {}, {}, {{"Authorization", "Bearer " + token}},
                                kTimeoutSeconds);
    // Held by the poll until it ends; an ended session (401) is what was asked for.
    auto held = std::make_shared<bool>(true);
    WhenDone(request, held, [held](const HttpRequest& answer) {
        if (answer.hasError() && answer.statusCode() != 401)
            Debug::LogWarning("Account: the server was not told of the sign-out: " + answer.error());
    });
}

std::shared_ptr<HttpRequest> DeleteAccount(const std::string& root, const std::string& token,
                                           const std::string& password) {
    return Http::Delete(root + "/accounts/me", nlohmann::json{{"password", password}}.dump(), "application/json",
                        {{"Authorization", "Bearer " + token}}, kTimeoutSeconds);
}

ISocialAccount::Deletion DeletionResult(const HttpRequest& answer, int& retryAfterSeconds) {
    using Deletion = ISocialAccount::Deletion;
    retryAfterSeconds = 0;
    const long status = answer.statusCode();
    // Never the body: it could echo what was sent.
    Debug::Log("Account: the deletion was answered " + (status ? std::to_string(status) : answer.error()));
    switch (status) {
        case 204: return Deletion::Deleted;
        case 401: return Deletion::SessionEnded;
        case 403: return Deletion::WrongPassword;
        case 429:
        case 503: {
            const std::string wait = answer.GetResponseHeader("Retry-After");
            int seconds = 0;
            const auto [end, ec] = std::from_chars(wait.data(), wait.data() + wait.size(), seconds);
            if (ec == std::errc() && end == wait.data() + wait.size() && seconds > 0) retryAfterSeconds = seconds;
            return Deletion::Limited;
        }
        default: return Deletion::Failed;
    }
}

}  // namespace AccountRequests
