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
    // Ends the session for good: the server is told to forget it and nothing of it stays on the
    // device, so no later save can go out under it.
    virtual void SignOut() {}

    // Deletes the signed-in account and its backups on the server, confirmed by its password.
    // `done` runs once on the game thread; with Deleted the session is already gone here too.
    // `retryAfterSeconds` is the server's wait when Limited (0 when it named none).
    enum class Deletion { Deleted, WrongPassword, SessionEnded, Limited, Failed, Unsupported };
    using DeletionDone = std::function<void(Deletion result, int retryAfterSeconds)>;
    virtual void DeleteAccount(const std::string& /*password*/, DeletionDone done) {
        if (done) done(Deletion::Unsupported, 0);
    }
};
