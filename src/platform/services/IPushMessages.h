#pragma once
// The push-message service: hands out this install's registration token and the messages that
// arrive, both as events raised on the game thread. A token that is ready before anyone listens
// is held for the first subscriber. Installed in Services for the whole run.

#include <map>
#include <string>

#include "platform/services/ServiceEvent.h"

struct PushMessage {
    std::string from;
    std::string messageId;
    std::map<std::string, std::string> data;
};

class IPushMessages {
public:
    virtual ~IPushMessages() = default;

    ServiceEvent<std::string> OnTokenReceived;
    ServiceEvent<PushMessage> OnMessageReceived;
};
