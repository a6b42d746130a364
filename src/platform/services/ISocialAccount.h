#pragma once
// The phone platform's social-game account of the local player (the platform's sign-in service for
// games). Installed in Services for the whole run.

#include <functional>
#include <string>

class ISocialAccount {
public:
    virtual ~ISocialAccount() = default;

    // Asks the platform to sign the local player in. `done` runs once, on the game thread, with
    // whether the player is now signed in.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool isAuthenticated() const = 0;
    // The account's ID and display name; empty while not signed in.
    virtual std::string userId() const = 0;
    virtual std::string userName() const = 0;

    // The session's bearer token for the project's own backup server; empty where the platform
    // account is not one of ours.
    virtual std::string accessToken() const { return {}; }
    // The backup server refused the session (expired or revoked): forget it, so that the next
    // sign-in asks the player again.
    virtual void SessionRefused() {}
};
