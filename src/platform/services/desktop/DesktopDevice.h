#pragma once
// The desktop as a device: model and operating system from the machine (DMI, os-release, uname),
// the host name as the device name, a unique ID generated once and kept in <data>/device_id, the
// system language from LC_ALL, LC_MESSAGES or LANG, the compiled-in app version, platform kind
// Desktop. URLs open through xdg-open, started without a shell; headless runs (tests, bots) only
// log the address. Lives while installed in Services.

#include <string>

#include "platform/services/IDevice.h"

class DesktopDevice : public IDevice {
public:
    DesktopDevice();

    bool OpenURL(const std::string& url) override;
    std::string deviceModel() const override { return _model; }
    std::string operatingSystem() const override { return _os; }
    std::string deviceName() const override { return _name; }
    std::string deviceUniqueIdentifier() const override { return _id; }
    SystemLanguage systemLanguage() const override;
    std::string appVersion() const override;
    PlatformKind platform() const override { return PlatformKind::Desktop; }

    // The language of the locale variables, first set of LC_ALL, LC_MESSAGES, LANG.
    static SystemLanguage LanguageFromEnvironment();

private:
    std::string _model;
    std::string _os;
    std::string _name;
    std::string _id;
};
