/*
 * Turns request text into typed values or an error text, without throwing on malformed JSON. The
 * two body parsers share ParseObject, then call StringMember for each text member and stop at the
 * first problem, whose description is left in the caller's error string. The remaining functions
 * check names, passwords, tokens and backup records, or write a JSON string. Nothing here keeps
 * state between calls.
 */
#include "Requests.h"

#include <nlohmann/json.hpp>

#include "data/PlayerStatistics.h"
#include "platform/Base64.h"
#include "platform/NrbfReader.h"

namespace rovaro::server::requests {

namespace {

std::optional<nlohmann::json> ParseObject(std::string_view body, std::string& error) {
    // The false argument makes the parser return a discarded value instead of throwing, which the
    // check below turns into an error text.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded()) {
        error = "the body is not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "the body is not a JSON object";
        return std::nullopt;
    }
    return json;
}

bool StringMember(const nlohmann::json& json, const char* key, std::string& out, std::string& error) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_string()) {
        error = std::string("\"") + key + "\" must be a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<Credentials> ParseCredentials(std::string_view body, std::string& error) {
    auto json = ParseObject(body, error);
    if (!json) return std::nullopt;
    Credentials out;
    if (!StringMember(*json, "name", out.name, error) || !StringMember(*json, "password", out.password, error))
        return std::nullopt;
    return out;
}

std::optional<GameDataRequest> ParseGameData(std::string_view body, std::string& error) {
    auto json = ParseObject(body, error);
    if (!json) return std::nullopt;
    GameDataRequest out;
    if (!StringMember(*json, "appkey", out.appkey, error) || !StringMember(*json, "username", out.username, error))
        return std::nullopt;
    auto order = json->find("order");
    // Only JSON integers pass: 1.0 and true are refused, as is 2, so the conversion to int below
    // cannot go out of range.
    if (order == json->end() || !order->is_number_integer() || (*order != 0 && *order != 1)) {
        error = "\"order\" must be the number 0 (store) or 1 (fetch)";
        return std::nullopt;
    }
    out.order = order->get<int>();
    // Only a store needs data; a fetch that carries it is accepted and the member ignored,
    // whatever its type.
    if (out.order == 0 && !StringMember(*json, "data", out.data, error)) return std::nullopt;
    return out;
}

bool ValidName(std::string_view name) {
    if (name.size() < 3 || name.size() > 32) return false;
    for (unsigned char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string PasswordProblem(std::string_view password) {
    if (password.size() < kMinPassword) return "a password is at least 8 characters";
    if (password.size() > kMaxPassword) return "a password is at most 1024 characters";
    return {};
}

std::optional<std::string> BearerToken(std::string_view header) {
    constexpr std::string_view prefix = "Bearer ";
    // At least one character must follow the prefix, which also keeps header[i] in range in the
    // loop.
    if (header.size() <= prefix.size()) return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(header[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return std::nullopt;
    }
    std::string_view token = header.substr(prefix.size());
    while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
    // Tested after the trailing spaces are cut, so a header with nothing but spaces behind the
    // prefix yields no token.
    if (token.empty() || token.size() > 256) return std::nullopt;
    return std::string(token);
}

bool IsProgressRecord(std::string_view base64, std::string& error) {
    auto bytes = Base64::Decode(base64);
    if (!bytes) {
        error = "the data is not Base64";
        return false;
    }
    // The game's own reader and range rules: what passes is what a restore takes as it is.
    NrbfDocument document;
    if (!NrbfReader::Read(*bytes, document, error)) return false;
    PlayerStatistics record;
    if (!PlayerStatistics::FromNrbf(document, record, error)) return false;
    // An empty text from RangeProblem means the record passes, so error doubles as the verdict and
    // is empty on success.
    error = record.RangeProblem();
    return error.empty();
}

std::string Quote(std::string_view text) {
    // Stored records are Base64: nothing to escape, and fetches are the hot path.
    bool plain = true;
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        std::string out;
        out.reserve(text.size() + 2);
        out += '"';
        out += text;
        out += '"';
        return out;
    }
    // The replace handler puts a substitute character where the text is not valid UTF-8; the
    // default handler would throw there.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace rovaro::server::requests
