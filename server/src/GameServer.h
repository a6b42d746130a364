#pragma once
// The game server that the game's diagnostic client talks to: POST /game with a form field
// "request" holding a JSON object whose "api" names the call. "authorize" signs a device in and
// sets an "auth..." cookie that stays valid for a while; "test" answers code 0 only with such a
// cookie. Every answer is {"code": n, "data": ...}, code 0 meaning success. The cookies live in
// this process's memory, or in a CookieTable that all instances share.

#include <chrono>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "CookieTable.h"
#include "Router.h"

namespace rovaro::server {

namespace game {
// The answer codes besides 0.
inline constexpr int kNotAuthorized = 1;
inline constexpr int kUnknownApi = 2;
inline constexpr int kBadRequest = 3;

// The "request" field of an application/x-www-form-urlencoded body, decoded; nothing when the
// body has no such field or its escapes are broken.
std::optional<std::string> FormField(std::string_view body, std::string_view name);
// The value of the "auth..." cookie in a Cookie header, or empty.
std::string AuthCookie(std::string_view cookieHeader);
}  // namespace game

class GameServer {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::minutes kCookieLife{60};
    // Past this many live sign-ins the oldest are forgotten, so a flood cannot grow the table.
    static constexpr std::size_t kMaxSessions = CookieTable::kMaxCookies;

    // With `shared`, the cookies are kept there instead of in this process.
    explicit GameServer(CookieTable* shared = nullptr) : _shared(shared) {}

    void AddRoutes(Router& router);

    // The answer body and the cookie to set (empty for none) for one request body and the
    // request's Cookie header. Public for the tests and the fuzz target.
    struct Answer {
        http::status status = http::status::ok;
        std::string body;
        std::string setCookie;
    };
    Answer Handle(std::string_view body, std::string_view cookieHeader, Clock::time_point now);

  private:
    bool IsSignedIn(std::string_view cookie, Clock::time_point now);

    CookieTable* _shared;

    std::mutex _mutex;
    // Sign-ins oldest first: all live equally long, so the first is also the first to expire and
    // forgetting the oldest takes constant time. The map finds a cookie's hash in the list.
    struct Session {
        std::string hash;
        Clock::time_point end;
    };
    std::list<Session> _order;
    std::unordered_map<std::string, std::list<Session>::iterator> _sessions;
};

}  // namespace rovaro::server
