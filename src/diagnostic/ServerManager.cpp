#include "diagnostic/ServerManager.h"

#include "diagnostic/InternetChecker.h"
#include "platform/Debug.h"

ServerManager& ServerManager::GetSharedInstance() {
    if (!_instance) {
        Node& node = Node::Create("ServerManager");
        Node::DontDestroyOnLoad(node);
        node.AddComponent<ServerManager>();
    }
    return *_instance.Get();
}

void ServerManager::Start() { InternetChecker::GetSharedInstance(); }

void ServerManager::Send(std::shared_ptr<const WebProtocol::Request> request, Callback callback) {
    // The caller's callback first, then the queue moves on.
    Callback combined = [this, callback = std::move(callback)](WebProtocol::Response& response) {
        if (callback) callback(response);
        OnProtocolComplete();
    };
    _protocolQueue.emplace_back(std::move(request), std::move(combined));
    if (_protocolQueue.size() == 1) SendHead();
}

void ServerManager::Authorize(const std::string& uniqueId, Callback callback) {
    auto request = std::make_shared<WebProtocol::ToServer::Authorize>();
    request->unique_id = uniqueId;
    Send(std::move(request), std::move(callback));
}

void ServerManager::SendHead() {
    auto& [request, callback] = _protocolQueue.front();
    if (WebProtocolManager::Instance().SendRequest(_connectUrl, request, callback)) return;
    // A request that cannot be written would hold the queue for good: it fails at once instead.
    Debug::LogError("[[ServerManager]] request has no data: " +
                    std::string(request ? request->TypeName() : std::string_view("null")));
    auto response = request && request->GetResponseInstance() ? request->GetResponseInstance()
                                                              : std::make_unique<WebProtocol::Response>();
    response->code = -1;
    response->message = "invalid request data";
    Callback run = callback;
    run(*response);
}

void ServerManager::OnProtocolComplete() {
    if (!_protocolQueue.empty()) _protocolQueue.pop_front();
    if (!_protocolQueue.empty()) SendHead();
}
