#pragma once
// The diagnostic client's sign-in cookie: one map from header name to value, shared by every
// request and kept only in memory for the run. The only key used is "Cookie", so a stored value
// goes back to the server as the request header of that name.

#include <map>
#include <string>

class Cookie {
public:
    static bool IsSetCookie();
    static void SetCookie(const std::string& value);
    static void ClearCookie();
    static const std::map<std::string, std::string>& GetCookie();
};
