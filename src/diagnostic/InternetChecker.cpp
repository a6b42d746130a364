#include "diagnostic/InternetChecker.h"

#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/Settings.h"

InternetChecker& InternetChecker::GetSharedInstance(const std::string& checkUrl) {
    if (!_instance) {
        Node& node = Node::Create("InternetChecker");
        Node::DontDestroyOnLoad(node);
        auto& checker = node.AddComponent<InternetChecker>();
        checker._checkURL = checkUrl.empty() ? Settings::GetString("internetCheckUrl") : checkUrl;
    }
    return *_instance.Get();
}

void InternetChecker::Start() { StartRoutine(CheckConnection(), "CheckConnection"); }

Routine InternetChecker::CheckConnection() {
    for (;;) {
        _probe = Http::Get(_checkURL, {}, kConnectedInterval);
        co_await Until([this] { return _probe->isDone(); });
        const bool connected = !_probe->hasError();
        _probe.reset();
        if (connected != _isConnected) {
            _isConnected = connected;
            Debug::Log(std::string("[[CheckConnection]] Connection change > ") + (connected ? "True" : "False"));
        }
        co_await Wait(connected ? kConnectedInterval : kDisconnectedInterval);
    }
}
