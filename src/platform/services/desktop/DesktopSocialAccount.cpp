#include "platform/services/desktop/DesktopSocialAccount.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Settings.h"
#include "platform/services/Services.h"
#include "platform/services/StoredId.h"

namespace {

std::string LocalUserName() {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "Player";
}


}  // namespace

DesktopSocialAccount::DesktopSocialAccount()
    : _name(LocalUserName()),
      _delay(Settings::GetSeconds("desktopSignInSeconds", 0.5)),
      _fails(Settings::GetBool("desktopSignInFails", false)) {
    const auto& data = Application::persistentDataPath();
    _id = StoredId::ReadOrCreate(data.empty() ? data : data / "social_id");
}

void DesktopSocialAccount::Authenticate(std::function<void(bool success)> done) {
    Debug::Log("Social (desktop): sign-in of " + _name + " requested");
    Services::PostAfter(_delay, [this, done = std::move(done)] {
        if (_fails) {
            Debug::Log("Social (desktop): sign-in refused (desktopSignInFails is set)");
        } else {
            _authenticated = true;
            Debug::Log("Social (desktop): signed in as " + _name);
        }
        if (done) done(_authenticated);
    });
}
