#include "diagnostic/WebProtocolManager.h"

#include <cstdint>

#include "diagnostic/Cookie.h"
#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/Time.h"

WebProtocolManager& WebProtocolManager::Instance() {
    Node& node = Node::Create("WebProtocolManager");
    Node::DontDestroyOnLoad(node);
    return node.AddComponent<WebProtocolManager>();
}

bool WebProtocolManager::SendRequest(const std::string& url, std::shared_ptr<const WebProtocol::Request> request,
                                     Callback callback) {
    _url = url;
    _request = std::move(request);
    _callback = std::move(callback);
    auto data = _request ? _request->GetRequestData() : std::nullopt;
    if (!data || !data->is_object()) {
        Node::Destroy(node());
        return false;
    }
    (*data)["api"] = WebProtocol::ApiName(_request->TypeName());
    HttpHeaders headers;
    for (const auto& [name, value] : Cookie::GetCookie()) headers.emplace_back(name, value);
    // Our limit counts frame time; the transport's own, in real time, is only a backstop well past
    // it, so a slow frame rate never turns a stuck server into a transport error.
    _www = Http::PostForm(_url, {{"request", data->dump()}}, headers, kTimeoutSeconds * 6);
    // One byte past the limit is enough to know the answer is too long to be one.
    _www->CutBodyAt(kMaxResponseBytes + 1);
    StartRoutine(Exchange(), "Exchange");
    return true;
}

Routine WebProtocolManager::Exchange() {
    double waited = 0;
    while (!_www->isDone() && waited < kTimeoutSeconds) {
        co_await NextFrame();
        waited += Time::deltaTime();
    }
    const bool timedOut = !_www->isDone();
    if (timedOut) _www->Abort();
    if (!_callback) {
        Debug::LogError("response delegate is null");
    } else {
        auto response = BuildResponse(*_request, timedOut ? nullptr : _www.get());
        _callback(*response);
    }
    Node::Destroy(node());
}

std::unique_ptr<WebProtocol::Response> WebProtocolManager::BuildResponse(const WebProtocol::Request& request,
                                                                         const HttpRequest* www) {
    auto response = request.GetResponseInstance();
    if (!response) response = std::make_unique<WebProtocol::Response>();
    if (!www || !www->isDone() || www->hasError()) {
        response->code = -1;
        response->message = www && !www->error().empty() ? www->error() : "request time out";
        return response;
    }
    const std::string& body = www->text();
    nlohmann::json parsed = body.size() > kMaxResponseBytes
                                ? nlohmann::json()
                                : nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    Debug::Log("[[ProcessResponse]] ( " + std::string(response->TypeName()) + " ) received! : " +
               (body.size() > kMaxResponseBytes ? body.substr(0, kMaxResponseBytes) : body));
    if (!parsed.is_object() || !parsed.contains("code") || !parsed.contains("data") ||
        !parsed["code"].is_number_integer() || parsed["code"].get<long long>() < INT32_MIN ||
        parsed["code"].get<long long>() > INT32_MAX) {
        response->code = -1;
        response->message = "invalid response data";
        return response;
    }
    if (request.isReceivedCookie) response->ProcessWWW(*www);
    response->code = parsed["code"].get<int>();
    const nlohmann::json& data = parsed["data"];
    if (response->code == 0) {
        response->ProcessResponse(data.is_object() ? &data : nullptr);
    } else {
        Debug::Log("[[ProcessResponse]] protocol error message : " + (data.is_string() ? data.get<std::string>() : data.dump()));
    }
    return response;
}
