#include "diagnostic/Cookie.h"

namespace {
std::map<std::string, std::string>& Map() {
    static std::map<std::string, std::string> map;
    return map;
}
}  // namespace

bool Cookie::IsSetCookie() { return Map().contains("Cookie"); }
void Cookie::SetCookie(const std::string& value) { Map()["Cookie"] = value; }
void Cookie::ClearCookie() { Map().clear(); }
const std::map<std::string, std::string>& Cookie::GetCookie() { return Map(); }
