#include "platform/services/desktop/DesktopPushMessages.h"

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/services/Services.h"
#include "platform/services/StoredId.h"

DesktopPushMessages::DesktopPushMessages() {
    const auto& data = Application::persistentDataPath();
    _token = StoredId::ReadOrCreate(data.empty() ? data : data / "push_token");
    OnTokenReceived.SetSubscribedHook([this] {
        if (_delivered || _pending) return;
        _pending = true;
        Services::Post([this] {
            _pending = false;
            if (_delivered || OnTokenReceived.handlerCount() == 0) return;
            _delivered = true;
            Debug::Log("Push (desktop): registration token delivered");
            OnTokenReceived.Raise(_token);
        });
    });
}
