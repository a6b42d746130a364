#pragma once
// The device for tests: what it reports is set by the test through `info` (an Android phone
// speaking English by default); OpenURL applies the same address check as the real opener and
// keeps the addresses it opened and refused. Lives while installed in Services.

#include <string>
#include <vector>

#include "platform/services/IDevice.h"

class FakeDevice : public IDevice {
public:
    struct Info {
        std::string model = "FakePhone 1";
        std::string os = "Android OS 9 / API-28";
        std::string name = "fake-device";
        std::string uniqueId = "0123456789abcdef0123456789abcdef";
        SystemLanguage language = SystemLanguage::English;
        std::string version = "1.0.0";
        PlatformKind platform = PlatformKind::Android;
    };

    bool OpenURL(const std::string& url) override;
    std::string deviceModel() const override { return info.model; }
    std::string operatingSystem() const override { return info.os; }
    std::string deviceName() const override { return info.name; }
    std::string deviceUniqueIdentifier() const override { return info.uniqueId; }
    SystemLanguage systemLanguage() const override { return info.language; }
    std::string appVersion() const override { return info.version; }
    PlatformKind platform() const override { return info.platform; }

    const std::vector<std::string>& openedUrls() const { return _opened; }
    const std::vector<std::string>& refusedUrls() const { return _refused; }

    Info info;

private:
    std::vector<std::string> _opened;
    std::vector<std::string> _refused;
};
