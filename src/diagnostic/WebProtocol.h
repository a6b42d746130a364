#pragma once
// The requests the diagnostic client sends to the game server and the answers it builds from
// them. A request gives its JSON members and the answer type it expects; the sender adds the
// "api" member named after the request's type. An answer carries the server's code (0 is
// success) and a message, and reads its "data" object and, when asked, the exchange's headers.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

class HttpRequest;

namespace WebProtocol {

class Response {
public:
    virtual ~Response() = default;
    virtual std::string_view TypeName() const { return "WebProtocol.Response"; }
    // The answer's "data" member when it is an object, else null.
    virtual void ProcessResponse(const nlohmann::json* /*data*/) {}
    // The finished exchange, for answers that read its headers.
    virtual void ProcessWWW(const HttpRequest& /*www*/) {}

    int code = 0;
    std::string message;
};

class Request {
public:
    virtual ~Request() = default;
    virtual std::string_view TypeName() const { return "WebProtocol.Request"; }
    // The request's members in the order they are sent; none means the request cannot be sent.
    virtual std::optional<nlohmann::ordered_json> GetRequestData() const { return nlohmann::ordered_json::object(); }
    virtual std::unique_ptr<Response> GetResponseInstance() const { return nullptr; }

    // The answer's Set-Cookie header is read into the cookie store.
    bool isReceivedCookie = false;
};

// The "api" member for a request type: the part after the last ".", lower-cased, cut before its
// last "v" when a "v" follows the first character (versioned names share one api).
std::string ApiName(std::string_view typeName);

namespace ToClient {
class Authorize : public Response {
public:
    std::string_view TypeName() const override { return "WebProtocol.ToClient.Authorize"; }
    // Keeps the "auth..." part of the Set-Cookie header, at most 100 characters.
    void ProcessWWW(const HttpRequest& www) override;
    static constexpr std::size_t kMaxCookieLength = 100;
};
class Test : public Response {
public:
    std::string_view TypeName() const override { return "WebProtocol.ToClient.Test"; }
};
}  // namespace ToClient

namespace ToServer {
class Authorize : public Request {
public:
    Authorize() { isReceivedCookie = true; }
    std::string_view TypeName() const override { return "WebProtocol.ToServer.Authorize"; }
    std::optional<nlohmann::ordered_json> GetRequestData() const override;
    std::unique_ptr<Response> GetResponseInstance() const override {
        return std::make_unique<ToClient::Authorize>();
    }
    std::string unique_id;
};
class Test : public Request {
public:
    std::string_view TypeName() const override { return "WebProtocol.ToServer.Test"; }
    std::unique_ptr<Response> GetResponseInstance() const override { return std::make_unique<ToClient::Test>(); }
};
}  // namespace ToServer

}  // namespace WebProtocol
