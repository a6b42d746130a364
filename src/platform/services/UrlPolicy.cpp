#include "platform/services/UrlPolicy.h"

std::string UrlPolicy::Scheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '-' || c == '.';
        if (!ok) return {};
        scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return scheme;
}

bool UrlPolicy::IsOpenable(std::string_view url, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return refuse("it holds a blank or a control character");
    }
    const std::string scheme = Scheme(url);
    if (scheme == "mailto") {
        if (url.size() <= 7) return refuse("it names no address");
        return true;
    }
    if (scheme == "http" || scheme == "https") {
        const auto rest = url.substr(scheme.size() + 1);
        if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/') return refuse("it names no host");
        return true;
    }
    return refuse("only http, https and mailto addresses are opened");
}
