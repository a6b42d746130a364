#pragma once
// The social account for tests: records every call and answers sign-ins as the test scripts it —
// on the next frame with a set result (success by default), or held until the test completes them.
// Lives while installed in Services.

#include <optional>
#include <string>
#include <vector>

#include "platform/services/ISocialAccount.h"

class FakeSocialAccount : public ISocialAccount {
public:
    void Authenticate(std::function<void(bool success)> done) override;
    bool isAuthenticated() const override { return _authenticated; }
    std::string userId() const override { return _authenticated ? _id : std::string(); }
    std::string userName() const override { return _authenticated ? _name : std::string(); }
    std::string accessToken() const override { return _authenticated ? _token : std::string(); }
    void SessionRefused() override;
    void SignOut() override;
    // Answers on the next frame with the set result; a Deleted one signs the account out.
    void DeleteAccount(const std::string& password, DeletionDone done) override;
    void SetDeletionResult(Deletion result) { _deletion = result; }
    const std::string& deletionPassword() const { return _deletionPassword; }

    // A value answers each sign-in on the next frame; nullopt holds them for CompleteSignIn.
    void SetSignInResult(std::optional<bool> result) { _result = result; }
    // Answers every held sign-in (on the next frame).
    void CompleteSignIn(bool success);
    void SetAccount(std::string id, std::string name);
    // The bearer token the backup requests carry while signed in (a real server session in tests).
    void SetAccessToken(std::string token) { _token = std::move(token); }
    // As if the platform had signed the player in (or out) by itself.
    void SetAuthenticated(bool authenticated) { _authenticated = authenticated; }

    int heldCount() const { return static_cast<int>(_held.size()); }
    const std::vector<std::string>& calls() const { return _calls; }

private:
    void Answer(std::function<void(bool)> done, bool success);

    std::optional<bool> _result = true;
    std::vector<std::function<void(bool)>> _held;
    std::string _id = "fake-account-id";
    std::string _name = "FakePlayer";
    std::string _token;
    bool _authenticated = false;
    std::vector<std::string> _calls;
    Deletion _deletion = Deletion::Deleted;
    std::string _deletionPassword;
};
