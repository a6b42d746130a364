#pragma once
// The account requests that the desktop and the browser send alike to rovaro-server: ending the
// session and deleting the account, and what the deletion's answer means. Stateless.

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ISocialAccount.h"

class HttpRequest;

namespace AccountRequests {

constexpr double kTimeoutSeconds = 10;

// DELETE <root>/sessions/me with the session's token; a failure is only logged.
void SignOut(const std::string& root, const std::string& token);
// DELETE <root>/accounts/me with the token and {"password": ...}.
std::shared_ptr<HttpRequest> DeleteAccount(const std::string& root, const std::string& token,
                                           const std::string& password);
// 204 Deleted, 401 SessionEnded, 403 WrongPassword, 429/503 Limited (with Retry-After), else Failed.
ISocialAccount::Deletion DeletionResult(const HttpRequest& answer, int& retryAfterSeconds);

// Polls `request` once a frame on the game thread until it ends, then hands it to `then`, unless
// `alive` has gone by then.
void WhenDone(std::shared_ptr<HttpRequest> request, std::weak_ptr<bool> alive,
              std::function<void(const HttpRequest&)> then);

}  // namespace AccountRequests
