#pragma once
// The browser's platform services: the page's sign-in panel for the server account, the Web Share
// API (else a download) for photos, navigator.vibrate for haptics, new tabs for URLs. The rest of
// the desktop services (analytics file, the trailer as rewarded video, push, status bar, review)
// work unchanged in a page.

#include <functional>
#include <memory>
#include <string>

#include "platform/services/IDevice.h"
#include "platform/services/IHaptics.h"
#include "platform/services/IShare.h"
#include "platform/services/ISocialAccount.h"

// The same account as on the desktop, on rovaro-server: the page asks for name and password (or
// finds the session it kept) and answers through rovaro_signed_in / rovaro_sign_in_cancelled.
class WebSocialAccount : public ISocialAccount {
public:
    WebSocialAccount();
    ~WebSocialAccount() override;

    void Authenticate(std::function<void(bool success)> done) override;
    bool isAuthenticated() const override { return _authenticated; }
    std::string userId() const override { return _authenticated ? _id : std::string(); }
    std::string userName() const override { return _authenticated ? _name : std::string(); }
    // The page's session with rovaro-server: the backup requests carry it.
    std::string accessToken() const override { return _authenticated ? _token : std::string(); }
    // The page forgets the kept token too, so the next sign-in shows the panel.
    void SessionRefused() override;
    void SignOut() override;
    void DeleteAccount(const std::string& password, DeletionDone done) override;

    // From the page.
    void Answer(bool success, std::string id, std::string name, std::string token);

private:
    std::function<void(bool)> _done;
    std::string _id, _name, _token;
    bool _authenticated = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class WebDevice : public IDevice {
public:
    WebDevice();
    bool OpenURL(const std::string& url) override;
    std::string deviceModel() const override { return _model; }
    std::string operatingSystem() const override { return _os; }
    std::string deviceName() const override { return "Browser"; }
    std::string deviceUniqueIdentifier() const override { return _id; }
    SystemLanguage systemLanguage() const override { return _language; }
    std::string appVersion() const override;
    PlatformKind platform() const override { return PlatformKind::Desktop; }

private:
    std::string _model, _os, _id;
    SystemLanguage _language;
};

class WebHaptics : public IHaptics {
public:
    void Prepare() override {}
    void Impact(HapticImpact style) override;
};

class WebShare : public IShare {
public:
    void ShareImage(const std::string& title, const std::string& text, const std::string& filePath) override;
};
