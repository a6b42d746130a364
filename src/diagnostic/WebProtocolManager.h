#pragma once
// One exchange with the game server: posts a request's JSON as the form field "request", waits
// for the answer (at most 5 s of game time), builds the matching response and hands it to the
// callback, then removes itself. Each sender lives on a node of its own kept across scene loads.

#include <functional>
#include <memory>
#include <string>

#include "diagnostic/WebProtocol.h"
#include "platform/Behaviour.h"

class HttpRequest;

class WebProtocolManager : public Behaviour {
public:
    using Callback = std::function<void(WebProtocol::Response&)>;
    static constexpr double kTimeoutSeconds = 5;
    // Answers larger than this are not read as JSON.
    static constexpr std::size_t kMaxResponseBytes = 1u << 20;

    // A new sender on its own node "WebProtocolManager".
    static WebProtocolManager& Instance();

    // Starts the exchange; false (and the sender is gone) when the request gives no JSON object.
    bool SendRequest(const std::string& url, std::shared_ptr<const WebProtocol::Request> request, Callback callback);

    // The answer to `request` from a finished exchange; null `www` is one that ran out of time.
    static std::unique_ptr<WebProtocol::Response> BuildResponse(const WebProtocol::Request& request,
                                                                const HttpRequest* www);

private:
    Routine Exchange();

    std::string _url;
    std::shared_ptr<const WebProtocol::Request> _request;
    Callback _callback;
    std::shared_ptr<HttpRequest> _www;
};
