#pragma once
// What the game asks of the device: opening a URL (web page, mail composer), its model, operating
// system, name and unique ID, its system language, the app's version and the platform kind.
// Installed in Services for the whole run.

#include <string>

#include "platform/services/SystemLanguage.h"

// Where the game tells the platforms apart, Desktop takes the Android branch: the phone plugins do
// nothing there, and the desktop has a local game account as a phone has its platform's.
enum class PlatformKind { IPhone, Android, Desktop };

class IDevice {
public:
    virtual ~IDevice() = default;

    // Opens a web page or the mail composer. Only http, https and mailto addresses are opened;
    // anything else is refused with a log line. Returns whether the address was handed on.
    virtual bool OpenURL(const std::string& url) = 0;

    virtual std::string deviceModel() const = 0;
    virtual std::string operatingSystem() const = 0;
    virtual std::string deviceName() const = 0;
    // Stable for this install across runs.
    virtual std::string deviceUniqueIdentifier() const = 0;
    virtual SystemLanguage systemLanguage() const = 0;
    virtual std::string appVersion() const = 0;
    virtual PlatformKind platform() const = 0;
};
