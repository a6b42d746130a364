#pragma once
// The desktop's stand-in for the phone's game account: a local account named after the user,
// with an ID generated once and kept in <data>/social_id. Sign-in answers after a short delay of
// game time ("desktopSignInSeconds", default 0.5) and can be made to fail with the setting
// "desktopSignInFails" to try the game's failure paths. Lives while installed in Services.

#include <string>

#include "platform/services/ISocialAccount.h"

class DesktopSocialAccount : public ISocialAccount {
public:
    DesktopSocialAccount();

    void Authenticate(std::function<void(bool success)> done) override;
    bool isAuthenticated() const override { return _authenticated; }
    std::string userId() const override { return _authenticated ? _id : std::string(); }
    std::string userName() const override { return _authenticated ? _name : std::string(); }

private:
    std::string _id;
    std::string _name;
    double _delay;
    bool _fails;
    bool _authenticated = false;
};
