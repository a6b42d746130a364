#pragma once
// The push-message service for tests: the test hands out a token or a message, delivered to the
// subscribers on the next frame. Lives while installed in Services.

#include "platform/services/IPushMessages.h"

class FakePushMessages : public IPushMessages {
public:
    void DeliverToken(const std::string& token);
    void DeliverMessage(const PushMessage& message);
};
