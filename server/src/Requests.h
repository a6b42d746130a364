#pragma once
// Parsing and checking of what clients send, apart from any socket or database so that it can be
// fuzzed on its own: the JSON bodies of the account and backup requests, account names and
// passwords, bearer tokens, and the backup record itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rovaro::server {

struct Credentials {
    std::string name;
    std::string password;
};

// The game's store (order 0, with data) and fetch (order 1) request.
struct GameDataRequest {
    std::string appkey;
    std::string username;
    int order = 0;
    std::string data;
};

namespace requests {

constexpr std::size_t kMaxBody = 1 << 20;
constexpr std::size_t kMinPassword = 8;
constexpr std::size_t kMaxPassword = 1024;

// Nothing with `error` set when the body is not such a JSON object or a member has another type.
std::optional<Credentials> ParseCredentials(std::string_view body, std::string& error);
std::optional<GameDataRequest> ParseGameData(std::string_view body, std::string& error);

// 3 to 32 of letters, digits, '_', '-', '.'.
bool ValidName(std::string_view name);
// What is wrong with a new password, empty when nothing.
std::string PasswordProblem(std::string_view password);

// The token of an "Authorization: Bearer <token>" header, or nothing.
std::optional<std::string> BearerToken(std::string_view header);

// True when `base64` decodes (strictly) to a progress record that the game restores as it is:
// read by the game's own reader, every member of its type and each value in its range.
bool IsProgressRecord(std::string_view base64, std::string& error);

// JSON string literal of `text`, quotes included.
std::string Quote(std::string_view text);

}  // namespace requests
}  // namespace rovaro::server
