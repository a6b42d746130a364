// What both transports of Http share: the three calls, the form encoding and the checks every
// request passes before it leaves (only http and https; no header that could split a line).
#include <algorithm>
#include <string_view>

#include "platform/Debug.h"
#include "platform/Http.h"

namespace {

bool IsTokenChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// CR or LF in a header would let a value smuggle in headers of its own.
bool IsSafeHeader(const std::string& name, const std::string& value) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](unsigned char c) { return IsTokenChar(c); }))
        return false;
    return std::none_of(value.begin(), value.end(), [](unsigned char c) { return c == '\r' || c == '\n' || c == 0; });
}

std::string LowerScheme(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return scheme;
}

}  // namespace

std::shared_ptr<HttpRequest> Http::Post(const std::string& url, std::string bytes, const std::string& contentType,
                                        const HttpHeaders& headers, double timeoutSeconds) {
    return Start(url, Method::Post, std::move(bytes), contentType, headers, timeoutSeconds);
}

std::shared_ptr<HttpRequest> Http::PostForm(const std::string& url, const HttpHeaders& fields,
                                            const HttpHeaders& headers, double timeoutSeconds) {
    return Start(url, Method::Post, EncodeForm(fields), "application/x-www-form-urlencoded", headers,
                 timeoutSeconds);
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpHeaders& headers, double timeoutSeconds) {
    return Start(url, Method::Get, {}, {}, headers, timeoutSeconds);
}

std::shared_ptr<HttpRequest> Http::Delete(const std::string& url, std::string bytes, const std::string& contentType,
                                          const HttpHeaders& headers, double timeoutSeconds) {
    return Start(url, Method::Delete, std::move(bytes), contentType, headers, timeoutSeconds);
}

std::string Http::RefuseRedirect(const HttpRequest& request, long status, const std::string& location) {
    if (status < 300 || status >= 400 || status == 304) return {};
    Debug::LogWarning("Http: " + request.url() + " answered " + std::to_string(status) + " pointing to '" +
                      location + "'; redirects are not followed");
    return "redirect refused (" + std::to_string(status) + ")";
}

std::string Http::EncodeForm(const HttpHeaders& fields) {
    auto encode = [](std::string& out, const std::string& text) {
        static const char* kHex = "0123456789ABCDEF";
        for (unsigned char c : text) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                c == '_' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    };
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        encode(body, name);
        body += '=';
        encode(body, value);
    }
    return body;
}

bool Http::Admit(HttpRequest& request, bool hasBody, const std::string& contentType, const HttpHeaders& headers) {
    const std::string& url = request.url();
    const std::string scheme = LowerScheme(url);
    if (scheme != "http" && scheme != "https") {
        Debug::LogWarning("Http: refused '" + url + "': only http and https addresses are requested");
        request.Fail("unsupported URL: only http and https are allowed");
        return false;
    }
    if (hasBody && !contentType.empty() && !IsSafeHeader("Content-Type", contentType)) {
        Debug::LogWarning("Http: refused a request to " + url + ": bad content type");
        request.Fail("invalid content type");
        return false;
    }
    for (const auto& [name, value] : headers) {
        if (!IsSafeHeader(name, value)) {
            Debug::LogWarning("Http: refused a request to " + url + ": bad header '" + name + "'");
            request.Fail("invalid request header: " + name);
            return false;
        }
    }
    return true;
}
