#pragma once
// The desktop's game account: an account on the game's backup server. A sign-in first tries the
// session kept from an earlier run (<data>/account.json, checked with GET /sessions/me) and
// succeeds without a word when the server still knows it; otherwise it opens the sign-in window,
// where the player signs in or creates an account, and Cancel is a refused sign-in. The account's
// ID is the server's; its name is the account name; its token goes with every backup request.
// Lives while installed in Services.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ISocialAccount.h"
#include "platform/services/desktop/AccountSession.h"

class HttpRequest;

class DesktopSocialAccount : public ISocialAccount {
public:
    static constexpr double kCheckTimeoutSeconds = 10;

    void Authenticate(std::function<void(bool success)> done) override;
    bool isAuthenticated() const override { return _session.has_value(); }
    std::string userId() const override { return _session ? _session->id : std::string(); }
    std::string userName() const override { return _session ? _session->name : std::string(); }
    std::string accessToken() const override { return _session ? _session->token : std::string(); }
    void SessionRefused() override;
    // DELETE /sessions/me with the session's token, and account.json removed.
    void SignOut() override;
    // DELETE /accounts/me with the token and {"password": ...}.
    void DeleteAccount(const std::string& password, DeletionDone done) override;

private:
    void CheckKeptSession(AccountSession kept);
    void OpenWindow(const std::string& messageId);
    void Answer(bool success);
    void Forget();

    std::optional<AccountSession> _session;
    std::vector<std::function<void(bool)>> _waiting;
    std::shared_ptr<HttpRequest> _check;
    // Tells the answers of a service that has been replaced from those of this one.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
