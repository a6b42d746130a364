#pragma once
// The client's address of a request that came through balancers the operator trusts. Such a
// balancer adds the address it got the request from to X-Forwarded-For; whatever stands to the left
// of that came from the client and is not believed. From any other peer the header is ignored.

#include <boost/asio/ip/address.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace rovaro::server {

class TrustedProxies {
  public:
    TrustedProxies() = default;
    // Throws std::invalid_argument for a text that is not an IP address.
    explicit TrustedProxies(const std::vector<std::string>& addresses);

    bool Empty() const { return _addresses.empty(); }
    bool Has(const boost::asio::ip::address& address) const;

    // `peer` unless it is a trusted proxy; then the last address of the X-Forwarded-For values
    // (in the order of their header lines) that is not a trusted proxy. When every address is a
    // trusted proxy, or one that must be read is not an address, the peer.
    std::string Client(const std::string& peer, const std::vector<std::string_view>& forwardedFor) const;

  private:
    std::vector<boost::asio::ip::address> _addresses;
};

}  // namespace rovaro::server
