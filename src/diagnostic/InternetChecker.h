#pragma once
// Watches whether the game server can be reached: fetches the probe address, counts the device
// as connected when the fetch reports no error, logs each change, and probes again 5 s later when
// connected or 3 s when not, for the whole run. One instance on a node "InternetChecker" kept
// across scene loads. The probe address is the setting "internetCheckUrl" unless the first caller
// gives one.

#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class HttpRequest;

class InternetChecker : public RegisteredInstance<InternetChecker> {
public:
    static constexpr double kConnectedInterval = 5;
    static constexpr double kDisconnectedInterval = 3;

    static InternetChecker& GetSharedInstance(const std::string& checkUrl = {});

    void Start() override;

    bool GetIsConnected() const { return _isConnected; }
    const std::string& GetCheckURL() const { return _checkURL; }

private:
    Routine CheckConnection();

    std::shared_ptr<HttpRequest> _probe;
    bool _isConnected = false;
    std::string _checkURL;
};
