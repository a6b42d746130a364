#pragma once
// The client's address of a request that came through balancers the operator trusts. Such a
// balancer adds the address it got the request from to X-Forwarded-For; whatever stands to the left
// of that came from the client and is not believed. From any other peer the header is ignored.

#include <boost/asio/ip/address.hpp>

#include <cstddef>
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

// The PROXY protocol header a TCP balancer sends before the client's own bytes, version 1 (text)
// or 2 (binary). A v1 header is at most 107 bytes; past the longest v2 header with the addresses
// of a Unix socket and room for some TLVs nothing is waited for.
inline constexpr std::size_t kMaxProxyHeader = 536;

struct ProxyHeader {
    enum class State {
        Incomplete,  // could still become a header: read more
        Absent,      // the bytes start no header
        Malformed,   // a header's start, but not one to accept (or longer than kMaxProxyHeader)
        Complete,
    };
    State state = State::Incomplete;
    std::size_t size = 0;  // the header's bytes, when Complete
    // The client's address; empty when the header carries none (v1 UNKNOWN, v2 LOCAL or a family
    // other than TCP over IPv4 or IPv6): the connection is then the balancer's own.
    std::string source;
};

// Reads a header from the first bytes a connection sent.
ProxyHeader ReadProxyHeader(std::string_view bytes);

}  // namespace rovaro::server
