#include "fakes/FakePushMessages.h"

#include "platform/services/Services.h"

void FakePushMessages::DeliverToken(const std::string& token) {
    Services::Post([this, token] { OnTokenReceived.Raise(token); });
}

void FakePushMessages::DeliverMessage(const PushMessage& message) {
    Services::Post([this, message] { OnMessageReceived.Raise(message); });
}
