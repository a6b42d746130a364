#pragma once
// The desktop's push-message service: a registration token generated once and kept in
// <data>/push_token, handed to the first subscriber on the next frame; no message ever arrives.
// Lives while installed in Services.

#include <string>

#include "platform/services/IPushMessages.h"

class DesktopPushMessages : public IPushMessages {
public:
    DesktopPushMessages();

    const std::string& token() const { return _token; }

private:
    std::string _token;
    bool _delivered = false;
    bool _pending = false;
};
