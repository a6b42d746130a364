#include "TrustedProxies.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace rovaro::server {

namespace {

// An IPv4 address written as IPv6 (::ffff:a.b.c.d, what a dual-stack socket reports) is the
// IPv4 address.
boost::asio::ip::address Plain(const boost::asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6());
    return address;
}

std::optional<boost::asio::ip::address> Parse(std::string_view text) {
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(std::string(text), ec);
    if (ec) return std::nullopt;
    return Plain(address);
}

std::string_view Trim(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

}  // namespace

TrustedProxies::TrustedProxies(const std::vector<std::string>& addresses) {
    for (const std::string& text : addresses) {
        const auto address = Parse(text);
        if (!address) throw std::invalid_argument("not an IP address: " + text);
        _addresses.push_back(*address);
    }
}

bool TrustedProxies::Has(const boost::asio::ip::address& address) const {
    return std::find(_addresses.begin(), _addresses.end(), Plain(address)) != _addresses.end();
}

std::string TrustedProxies::Client(const std::string& peer, const std::vector<std::string_view>& forwardedFor) const {
    const auto peerAddress = Parse(peer);
    if (!peerAddress || !Has(*peerAddress)) return peer;
    for (auto line = forwardedFor.rbegin(); line != forwardedFor.rend(); ++line) {
        std::string_view rest = *line;
        for (;;) {
            const auto comma = rest.rfind(',');
            const std::string_view entry = Trim(comma == std::string_view::npos ? rest : rest.substr(comma + 1));
            const auto address = Parse(entry);
            if (!address) return peer;
            if (!Has(*address)) return address->to_string();
            if (comma == std::string_view::npos) break;
            rest = rest.substr(0, comma);
        }
    }
    return peer;
}

}  // namespace rovaro::server
