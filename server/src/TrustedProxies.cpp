/*
 * Finds out which client is behind a connection that came through proxies. ReadProxyHeader looks
 * at the first bytes of a connection, picks the text (v1) or binary (v2) form of the PROXY
 * protocol and reports whether the header is absent, incomplete, malformed or complete.
 * TrustedProxies holds the listed proxy addresses, and Client uses them to pick an address from
 * forwarded-for lines. Both sides bring IPv4 addresses written as IPv6 to plain IPv4, so that
 * comparisons and printed addresses agree.
 */
#include "TrustedProxies.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <stdexcept>

namespace rovaro::server {

namespace {

// An IPv4 address written as IPv6 (::ffff:a.b.c.d, what a dual-stack socket reports) is the
// IPv4 address.
boost::asio::ip::address Plain(const boost::asio::ip::address& address) {
    // Without this a proxy listed by its IPv4 address would not equal the same proxy seen through
    // a dual-stack socket.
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

using State = ProxyHeader::State;

// Only a complete header carries a size, the number of bytes it takes up; the source stays empty
// when the header names no usable one.
ProxyHeader Header(State state, std::size_t size = 0, std::string source = {}) { return {state, size, std::move(source)}; }

constexpr std::string_view kV1Prefix = "PROXY ";
constexpr std::size_t kMaxV1 = 107;
// The length is given because the signature contains a NUL, where a plain literal would end after
// four bytes.
constexpr std::string_view kV2Signature{"\r\n\r\n\0\r\nQUIT\n", 12};

// `bytes` is the start of `text`, or `text` the start of `bytes`.
bool Prefixes(std::string_view bytes, std::string_view text) {
    const auto n = std::min(bytes.size(), text.size());
    return bytes.substr(0, n) == text.substr(0, n);
}

// A v1 address: only the characters its family writes (no IPv6 zone, no spaces).
std::optional<boost::asio::ip::address> V1Address(std::string_view text, bool v6) {
    if (text.empty()) return std::nullopt;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool hex = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!(v6 ? hex || c == ':' || c == '.' : digit || c == '.')) return std::nullopt;
    }
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(std::string(text), ec);
    // The address must be of the family the line announced, so it is not turned into plain IPv4
    // before this check.
    if (ec || address.is_v6() != v6) return std::nullopt;
    return address;
}

bool V1Port(std::string_view text) {
    unsigned port = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be digits: "80x" stops early and "65536" is too large. The cap of five
    // characters also refuses long runs of leading zeros.
    return !text.empty() && text.size() <= 5 && ec == std::errc() && end == text.data() + text.size() && port <= 65535;
}

// "PROXY TCP4 <source> <destination> <source port> <destination port>\r\n", TCP6 alike, or
// "PROXY UNKNOWN<anything>\r\n".
ProxyHeader ReadV1(std::string_view bytes) {
    // The newline must come within the first 107 bytes; once that many have arrived without one,
    // waiting for more is pointless.
    const auto end = bytes.substr(0, kMaxV1).find('\n');
    if (end == std::string_view::npos) return Header(bytes.size() >= kMaxV1 ? State::Malformed : State::Incomplete);
    if (end == 0 || bytes[end - 1] != '\r') return Header(State::Malformed);
    // The caller has matched the whole prefix, which holds no newline, so a line ending in "\r\n"
    // has its newline at 7 or later and the length cannot go below zero.
    std::string_view line = bytes.substr(kV1Prefix.size(), end - 1 - kV1Prefix.size());
    // Complete but without a source. "PROXY UNKNOWN\r\n" has its newline at 14, so the header
    // takes 15 bytes.
    if (line == "UNKNOWN" || line.substr(0, 8) == "UNKNOWN ") return Header(State::Complete, end + 1);
    std::array<std::string_view, 5> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto space = line.find(' ');
        // A space must follow each field but the fifth, so too few and too many fields both fail.
        // A doubled space makes an empty field, which the checks below refuse.
        if ((space == std::string_view::npos) != (i + 1 == fields.size())) return Header(State::Malformed);
        fields[i] = line.substr(0, space);
        line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    }
    if (fields[0] != "TCP4" && fields[0] != "TCP6") return Header(State::Malformed);
    const bool v6 = fields[0] == "TCP6";
    const auto source = V1Address(fields[1], v6);
    if (!source || !V1Address(fields[2], v6) || !V1Port(fields[3]) || !V1Port(fields[4])) return Header(State::Malformed);
    return Header(State::Complete, end + 1, Plain(*source).to_string());
}

// The signature, a version and command byte, a family byte, the length of what follows (big
// endian), then the addresses and ports and any TLVs.
ProxyHeader ReadV2(std::string_view bytes) {
    if (bytes.size() < 16) return Header(State::Incomplete);
    const auto versionCommand = static_cast<unsigned char>(bytes[12]);
    const auto family = static_cast<unsigned char>(bytes[13]);
    // The length bytes 0x00 and 0x0C give 16 + 12 = 28. The casts to unsigned keep a byte above
    // 0x7F from turning negative.
    const std::size_t size = 16 + (static_cast<std::size_t>(static_cast<unsigned char>(bytes[14])) << 8) +
                             static_cast<unsigned char>(bytes[15]);
    const bool local = versionCommand == 0x20;
    // Judged from the fixed 16 bytes, so an oversized header is refused before the rest of it is
    // awaited.
    if ((!local && versionCommand != 0x21) || size > kMaxProxyHeader) return Header(State::Malformed);
    // UNSPEC, then TCP and UDP over IPv4, IPv6 and Unix sockets.
    static constexpr std::array<unsigned char, 7> kFamilies{0x00, 0x11, 0x12, 0x21, 0x22, 0x31, 0x32};
    if (std::find(kFamilies.begin(), kFamilies.end(), family) == kFamilies.end()) return Header(State::Malformed);
    // IPv4 over TCP needs 4 + 4 + 2 + 2 = 12 bytes and IPv6 over TCP 16 + 16 + 2 + 2 = 36. The
    // other families get 0 and end below as complete without a source.
    const std::size_t addresses = family == 0x11 ? 12 : family == 0x21 ? 36 : 0;
    if (size - 16 < addresses) return Header(State::Malformed);
    if (bytes.size() < size) return Header(State::Incomplete);
    if (local || addresses == 0) return Header(State::Complete, size);
    if (family == 0x11) {
        boost::asio::ip::address_v4::bytes_type raw;
        // The source address comes first, right after the fixed part; the destination, the ports
        // and any TLVs are covered by size but not read.
        std::copy_n(bytes.data() + 16, raw.size(), raw.begin());
        return Header(State::Complete, size, boost::asio::ip::address_v4(raw).to_string());
    }
    boost::asio::ip::address_v6::bytes_type raw;
    std::copy_n(bytes.data() + 16, raw.size(), raw.begin());
    return Header(State::Complete, size, Plain(boost::asio::ip::address_v6(raw)).to_string());
}

}  // namespace

// Can be called again with a longer start of the same stream while the answer is Incomplete. The
// prefixes differ in their first byte, so at most one fits. A lone "P" must wait, while "PO" from
// a POST is already Absent.
ProxyHeader ReadProxyHeader(std::string_view bytes) {
    if (bytes.empty()) return Header(State::Incomplete);
    if (Prefixes(bytes, kV1Prefix)) return bytes.size() < kV1Prefix.size() ? Header(State::Incomplete) : ReadV1(bytes);
    if (Prefixes(bytes, kV2Signature)) return bytes.size() < kV2Signature.size() ? Header(State::Incomplete) : ReadV2(bytes);
    return Header(State::Absent);
}

TrustedProxies::TrustedProxies(const std::vector<std::string>& addresses) {
    for (const std::string& text : addresses) {
        const auto address = Parse(text);
        // Only single addresses parse; a range with a slash stops construction here.
        if (!address) throw std::invalid_argument("not an IP address: " + text);
        _addresses.push_back(*address);
    }
}

bool TrustedProxies::Has(const boost::asio::ip::address& address) const {
    return std::find(_addresses.begin(), _addresses.end(), Plain(address)) != _addresses.end();
}

// Walks from the last entry of the last line backwards, since each proxy appends the address it
// heard from. With P and Q listed and P as the peer, "X, C, Q" skips Q and returns C; X is not
// looked at, as the client may have written it itself. A peer that is not listed has its lines
// ignored, and an entry that is no address, or a list of nothing but proxies, gives the peer.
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
