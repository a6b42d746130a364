#include "fakes/FakeDevice.h"

#include "platform/Debug.h"
#include "platform/services/UrlPolicy.h"

bool FakeDevice::OpenURL(const std::string& url) {
    std::string why;
    if (!UrlPolicy::IsOpenable(url, &why)) {
        Debug::LogWarning("OpenURL refused '" + url + "': " + why);
        _refused.push_back(url);
        return false;
    }
    _opened.push_back(url);
    return true;
}
