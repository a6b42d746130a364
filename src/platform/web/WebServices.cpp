#include "platform/web/WebServices.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Settings.h"
#include "platform/AppVersion.h"
#include "platform/Http.h"
#include "platform/services/AccountRequests.h"
#include "platform/services/Services.h"
#include "platform/services/StoredId.h"
#include "platform/services/UrlPolicy.h"

namespace {

WebSocialAccount* g_account = nullptr;

// A string from the page, freed here.
std::string Take(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

EM_JS(char*, PageUserAgent, (), { return stringToNewUTF8(navigator.userAgent || ""); });
EM_JS(char*, PagePlatform, (), {
    var p = (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || "";
    return stringToNewUTF8(p);
});
EM_JS(char*, PageLanguage, (), { return stringToNewUTF8(navigator.language || "en"); });
EM_JS(void, PageOpen, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(void, PageVibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
EM_JS(void, PageShare, (const char* title, const char* text, const char* path), {
    if (Module.rovaroShare) Module.rovaroShare(UTF8ToString(title), UTF8ToString(text), UTF8ToString(path));
});
EM_JS(void, PageForgetSession, (), {
    if (Module.rovaroForgetSession) Module.rovaroForgetSession();
});
EM_JS(void, PageSignIn, (const char* server), {
    if (Module.rovaroSignIn) Module.rovaroSignIn(UTF8ToString(server));
    else Module._rovaro_sign_in_cancelled();
});

// The account server: the setting "accountServerUrl", else the backup's own server.
std::string AccountServer() {
    std::string url = Settings::GetString("accountServerUrl");
    if (!url.empty()) return url;
    url = Settings::GetString("gameDataServerUrl");
    auto scheme = url.find("://");
    auto path = scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void rovaro_signed_in(const char* id, const char* name, const char* token) {
    if (g_account) g_account->Answer(true, id ? id : "", name ? name : "", token ? token : "");
}
EMSCRIPTEN_KEEPALIVE void rovaro_sign_in_cancelled() {
    if (g_account) g_account->Answer(false, {}, {}, {});
}
}

WebSocialAccount::WebSocialAccount() { g_account = this; }
WebSocialAccount::~WebSocialAccount() {
    if (g_account == this) g_account = nullptr;
}

void WebSocialAccount::Authenticate(std::function<void(bool success)> done) {
    Debug::Log("Social (web): sign-in requested");
    if (_done) {
        // One panel at a time: the earlier caller hears of the answer too.
        auto earlier = std::move(_done);
        _done = [earlier = std::move(earlier), done = std::move(done)](bool ok) {
            earlier(ok);
            if (done) done(ok);
        };
    } else {
        _done = std::move(done);
    }
    PageSignIn(AccountServer().c_str());
}

void WebSocialAccount::SessionRefused() {
    _authenticated = false;
    _token.clear();
    PageForgetSession();
    Debug::Log("Social (web): the server refused the session; signed out");
}

void WebSocialAccount::SignOut() {
    const std::string token = _authenticated ? _token : std::string();
    _authenticated = false;
    _token.clear();
    PageForgetSession();
    Debug::Log("Social (web): signed out");
    AccountRequests::SignOut(AccountServer(), token);
}

void WebSocialAccount::DeleteAccount(const std::string& password, DeletionDone done) {
    if (!_authenticated) {
        Services::Post([done = std::move(done)] {
            if (done) done(Deletion::SessionEnded, 0);
        });
        return;
    }
    auto request = AccountRequests::DeleteAccount(AccountServer(), _token, password);
    AccountRequests::WhenDone(request, _alive, [this, done = std::move(done)](const HttpRequest& answer) {
        int retryAfter = 0;
        const Deletion result = AccountRequests::DeletionResult(answer, retryAfter);
        if (result == Deletion::Deleted || result == Deletion::SessionEnded) {
            _authenticated = false;
            _token.clear();
            PageForgetSession();
        }
        if (done) done(result, retryAfter);
    });
}

void WebSocialAccount::Answer(bool success, std::string id, std::string name, std::string token) {
    // The page answers between frames; the game hears of it on its own thread's next frame.
    Services::Post([this, success, id = std::move(id), name = std::move(name), token = std::move(token)] {
        if (success && !id.empty()) {
            _authenticated = true;
            _id = id;
            _name = name;
            _token = token;
            Debug::Log("Social (web): signed in as " + _name);
        } else {
            Debug::Log("Social (web): sign-in cancelled or refused");
        }
        if (auto done = std::move(_done)) {
            _done = nullptr;
            done(_authenticated);
        }
    });
}

WebDevice::WebDevice() : _language(SystemLanguageFromLocale(Take(PageLanguage()))) {
    _model = Take(PageUserAgent());
    _os = Take(PagePlatform());
    if (_os.empty()) _os = "Web";
    const auto& data = Application::persistentDataPath();
    _id = StoredId::ReadOrCreate(data.empty() ? data : data / "device_id");
}

bool WebDevice::OpenURL(const std::string& url) {
    std::string why;
    if (!UrlPolicy::IsOpenable(url, &why)) {
        Debug::LogWarning("OpenURL refused '" + url + "': " + why);
        return false;
    }
    Debug::Log("OpenURL: " + url);
    PageOpen(url.c_str());
    return true;
}

std::string WebDevice::appVersion() const { return kAppVersion; }

void WebHaptics::Impact(HapticImpact style) {
    PageVibrate(style == HapticImpact::Light ? 10 : style == HapticImpact::Medium ? 20 : 35);
}

void WebShare::ShareImage(const std::string& title, const std::string& text, const std::string& filePath) {
    Debug::Log("Share (web): " + filePath);
    PageShare(title.c_str(), text.c_str(), filePath.c_str());
}
