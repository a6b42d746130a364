#include "diagnostic/WebProtocol.h"

#include <cctype>

#include "diagnostic/Cookie.h"
#include "platform/Debug.h"
#include "platform/HttpRequest.h"
#include "platform/services/Services.h"

namespace WebProtocol {

std::string ApiName(std::string_view typeName) {
    const auto dot = typeName.rfind('.');
    std::string name(dot == std::string_view::npos ? typeName : typeName.substr(dot + 1));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() > 1 && name.find('v', 1) != std::string::npos) name.resize(name.rfind('v'));
    return name;
}

std::optional<nlohmann::ordered_json> ToServer::Authorize::GetRequestData() const {
    nlohmann::ordered_json ordered;
    ordered["unique_id"] = unique_id;
    ordered["os"] = Services::Device().operatingSystem();
    ordered["device_model"] = Services::Device().deviceModel();
    ordered["device_name"] = Services::Device().deviceName();
    return ordered;
}

void ToClient::Authorize::ProcessWWW(const HttpRequest& www) {
    Cookie::ClearCookie();
    const auto& headers = www.responseHeaders();
    const auto header = headers.find("SET-COOKIE");
    if (header == headers.end()) {
        Debug::LogError("don't recevied cookie");
        return;
    }
    const std::string& value = header->second;
    std::size_t start = 0;
    while (start <= value.size()) {
        auto end = value.find(';', start);
        if (end == std::string::npos) end = value.size();
        const std::string_view part(value.data() + start, end - start);
        if (!part.empty() && part.size() >= 4) {
            std::string head(part.substr(0, 4));
            for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (head == "auth") {
                Cookie::SetCookie(std::string(part.substr(0, kMaxCookieLength)));
                return;
            }
        }
        start = end + 1;
    }
}

}  // namespace WebProtocol
