#include "GameServer.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "Crypto.h"
#include "Storage.h"

namespace rovaro::server {

namespace game {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> FormDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

std::optional<std::string> FormField(std::string_view body, std::string_view name) {
    std::size_t start = 0;
    while (start <= body.size()) {
        auto end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        const auto eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        if (FormDecode(key) == std::optional<std::string>(name)) {
            return FormDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::string AuthCookie(std::string_view header) {
    std::size_t start = 0;
    while (start < header.size()) {
        auto end = header.find(';', start);
        if (end == std::string_view::npos) end = header.size();
        std::string_view part = header.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        if (part.starts_with("auth=")) return std::string(part.substr(5));
        start = end + 1;
    }
    return {};
}

}  // namespace game

namespace {
std::string GameReply(int code, const nlohmann::json& data) {
    return nlohmann::json{{"code", code}, {"data", data}}.dump();
}

// A shared table counts in wall-clock seconds, which every instance reads alike.
std::int64_t UnixSeconds(GameServer::Clock::time_point t) {
    const auto wall = std::chrono::system_clock::now() + (t - GameServer::Clock::now());
    return std::chrono::duration_cast<std::chrono::seconds>(wall.time_since_epoch()).count();
}
}  // namespace

GameServer::Answer GameServer::Handle(std::string_view body, std::string_view cookieHeader, Clock::time_point now) {
    const auto field = game::FormField(body, "request");
    if (!field) return {http::status::bad_request, GameReply(game::kBadRequest, "a form field \"request\" is required"), {}};
    const auto request = nlohmann::json::parse(*field, nullptr, /*allow_exceptions=*/false);
    if (!request.is_object() || !request.contains("api") || !request["api"].is_string()) {
        return {http::status::bad_request, GameReply(game::kBadRequest, "\"request\" must be a JSON object with \"api\""), {}};
    }
    const std::string api = request["api"].get<std::string>();
    if (api == "authorize") {
        const auto id = request.find("unique_id");
        if (id == request.end() || !id->is_string() || id->get<std::string>().empty() || id->get<std::string>().size() > 256) {
            return {http::status::ok, GameReply(game::kBadRequest, "\"unique_id\" must be a text of 1 to 256 characters"), {}};
        }
        const std::string token = Crypto::NewToken();
        std::string hash = Crypto::TokenHash(token);
        if (_shared) {
            _shared->Add(hash, UnixSeconds(now + kCookieLife));
        } else {
            std::lock_guard lock(_mutex);
            while (!_order.empty() && (_order.front().end <= now || _order.size() >= kMaxSessions)) {
                _sessions.erase(_order.front().hash);
                _order.pop_front();
            }
            _order.push_back({hash, now + kCookieLife});
            _sessions[std::move(hash)] = std::prev(_order.end());
        }
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(kCookieLife).count();
        return {http::status::ok,
                GameReply(0, {{"unique_id", id->get<std::string>()}, {"expires_in", seconds}}),
                "auth=" + token + "; Path=/game; Max-Age=" + std::to_string(seconds) + "; HttpOnly; Secure"};
    }
    if (api == "test") {
        if (!IsSignedIn(game::AuthCookie(cookieHeader), now)) {
            return {http::status::ok, GameReply(game::kNotAuthorized, "not authorized: sign in with authorize first"), {}};
        }
        return {http::status::ok, GameReply(0, nlohmann::json::object()), {}};
    }
    return {http::status::ok, GameReply(game::kUnknownApi, "unknown api"), {}};
}

bool GameServer::IsSignedIn(std::string_view cookie, Clock::time_point now) {
    if (cookie.empty()) return false;
    if (_shared) return _shared->IsLive(Crypto::TokenHash(cookie), UnixSeconds(now));
    std::lock_guard lock(_mutex);
    const auto it = _sessions.find(Crypto::TokenHash(cookie));
    if (it == _sessions.end()) return false;
    if (it->second->end <= now) {
        _order.erase(it->second);
        _sessions.erase(it);
        return false;
    }
    return true;
}

void GameServer::AddRoutes(Router& router) {
    router.Add({http::verb::post, "/game", "POST /game",
                [this](std::shared_ptr<const Request> request, Reply reply) {
                    const auto cookie = request->http.find(http::field::cookie);
                    Answer answer;
                    try {
                        answer = Handle(request->http.body(),
                                        cookie == request->http.end() ? std::string_view()
                                                                : std::string_view(cookie->value().data(), cookie->value().size()),
                                        Clock::now());
                    } catch (const StorageUnavailable& e) {
                        spdlog::error("POST /game: database unavailable: {}", e.what());
                        return reply(ErrorResponse(request->http, http::status::service_unavailable, "database unavailable"));
                    }
                    HttpResponse response = JsonResponse(request->http, answer.status, std::move(answer.body));
                    if (!answer.setCookie.empty()) response.set(http::field::set_cookie, answer.setCookie);
                    reply(std::move(response));
                },
                /*blocking=*/_shared != nullptr});
}

}  // namespace rovaro::server
