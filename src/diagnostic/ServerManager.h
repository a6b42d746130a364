#pragma once
// The diagnostic client's request queue: requests go to the game server one at a time, in the
// order they were sent; each caller's callback runs before the next request leaves. One instance
// for the run, on a node "ServerManager" kept across scene loads; it starts the connectivity
// watcher.

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "diagnostic/WebProtocolManager.h"
#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class ServerManager : public RegisteredInstance<ServerManager> {
public:
    using Callback = WebProtocolManager::Callback;

    static ServerManager& GetSharedInstance();

    void Start() override;

    void SetConnectURL(std::string url) { _connectUrl = std::move(url); }
    const std::string& GetConnectURL() const { return _connectUrl; }
    // A request is queued or in flight.
    bool GetIsProtocol() const { return !_protocolQueue.empty(); }

    void Send(std::shared_ptr<const WebProtocol::Request> request, Callback callback);
    void Authorize(const std::string& uniqueId, Callback callback);

private:
    void SendHead();
    void OnProtocolComplete();

    std::deque<std::pair<std::shared_ptr<const WebProtocol::Request>, Callback>> _protocolQueue;
    std::string _connectUrl;
};
