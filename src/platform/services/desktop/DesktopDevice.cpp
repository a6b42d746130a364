#include "platform/services/desktop/DesktopDevice.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/AppVersion.h"
#include "platform/services/ProcessLauncher.h"
#include "platform/services/StoredId.h"
#include "platform/services/UrlPolicy.h"

namespace {

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string OsReleaseName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("PRETTY_NAME=")) continue;
        std::string value = line.substr(12);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

}  // namespace

DesktopDevice::DesktopDevice() {
    utsname u{};
    const bool haveUname = uname(&u) == 0;
    const std::string machine = haveUname ? u.machine : "unknown";
    // The board's product name when the firmware tells it, as the phones report their model.
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!product.empty()) {
        _model = vendor.empty() || product.starts_with(vendor) ? product : vendor + " " + product;
    } else {
        _model = "PC " + machine;
    }
    const std::string kernel = haveUname ? std::string(u.sysname) + " " + u.release : "Linux";
    const std::string distro = OsReleaseName();
    _os = distro.empty() ? kernel : distro + " (" + kernel + ")";
    char host[256] = {};
    _name = gethostname(host, sizeof host - 1) == 0 && host[0] ? host : "Desktop";
    const auto& data = Application::persistentDataPath();
    _id = StoredId::ReadOrCreate(data.empty() ? data : data / "device_id");
}

bool DesktopDevice::OpenURL(const std::string& url) {
    std::string why;
    if (!UrlPolicy::IsOpenable(url, &why)) {
        Debug::LogWarning("OpenURL refused '" + url + "': " + why);
        return false;
    }
    if (Application::isHeadless()) {
        Debug::Log("OpenURL (headless, not opened): " + url);
        return true;
    }
    Debug::Log("OpenURL: " + url);
    return ProcessLauncher::Launch({"xdg-open", url});
}

SystemLanguage DesktopDevice::systemLanguage() const { return LanguageFromEnvironment(); }

std::string DesktopDevice::appVersion() const { return kAppVersion; }

SystemLanguage DesktopDevice::LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::English;  // no locale set at all is the C locale
}
