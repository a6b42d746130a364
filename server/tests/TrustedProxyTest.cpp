// Players behind a balancer: the client's address from X-Forwarded-For, believed only as far as
// the balancers the operator trusts wrote it, or from the PROXY header a TCP balancer sends before
// the TLS it passes through, so that the limits per address count each player.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <fstream>
#include <nlohmann/json.hpp>

#include "Support.h"
#include "TrustedProxies.h"

namespace rovaro::server::test {
namespace {

TEST(TrustedProxies, TheClientIsTheLastAddressNoTrustedProxyWrote) {
    const TrustedProxies proxies({"127.0.0.1", "10.0.0.5", "fd00::1"});
    struct Case {
        const char* peer;
        std::vector<std::string_view> forwardedFor;
        const char* client;
    };
    for (const Case& c : std::vector<Case>{
             {"127.0.0.1", {"198.51.100.7"}, "198.51.100.7"},
             {"127.0.0.1", {}, "127.0.0.1"},
             // What the client wrote itself stands to the left of what the balancer added.
             {"127.0.0.1", {"192.0.2.1, 198.51.100.7"}, "198.51.100.7"},
             // Balancers in a row: each trusted one is passed over.
             {"127.0.0.1", {"192.0.2.1, 198.51.100.7,10.0.0.5 , 127.0.0.1"}, "198.51.100.7"},
             {"127.0.0.1", {"192.0.2.1", "198.51.100.7, 10.0.0.5"}, "198.51.100.7"},
             {"127.0.0.1", {"10.0.0.5", "127.0.0.1"}, "127.0.0.1"},
             {"::ffff:127.0.0.1", {"::ffff:198.51.100.7"}, "198.51.100.7"},
             {"fd00::1", {"2001:db8::7"}, "2001:db8::7"},
             // Not an address where one must be read: nothing of the header is believed.
             {"127.0.0.1", {"198.51.100.7, unknown"}, "127.0.0.1"},
             {"127.0.0.1", {"198.51.100.7:4711"}, "127.0.0.1"},
             {"127.0.0.1", {""}, "127.0.0.1"},
             {"127.0.0.1", {"198.51.100.7, unknown, 10.0.0.5"}, "127.0.0.1"},
             // From a peer that is not trusted the header counts for nothing.
             {"127.0.0.2", {"198.51.100.7"}, "127.0.0.2"},
             {"10.0.0.6", {"10.0.0.5"}, "10.0.0.6"},
         }) {
        std::string header;
        for (auto line : c.forwardedFor) header += "[" + std::string(line) + "]";
        EXPECT_EQ(proxies.Client(c.peer, c.forwardedFor), c.client) << c.peer << " " << header;
    }
    EXPECT_EQ(TrustedProxies().Client("127.0.0.1", {"198.51.100.7"}), "127.0.0.1");
    EXPECT_THROW(TrustedProxies({"10.0.0.0/8"}), std::invalid_argument);
}

std::string Credentials(const std::string& name, const std::string& password) {
    return nlohmann::json{{"name", name}, {"password", password}}.dump();
}

TEST(TrustedProxies, PlayersBehindTheBalancerAreLimitedEachByTheirOwnAddress) {
    TempDir data;
    const std::string conf = data.Path() + "/server.conf";
    std::ofstream(conf) << "trusted-proxy = 127.0.0.1\naccounts-per-address = 1\nconnections-per-address = 1\n";
    ServerProcess server(data.Path(), {"--config", conf});
    // The balancer is 127.0.0.1; its connections are many players', past the cap of one address.
    Client balancer(server.Port(), server.CaFile()), balancer2(server.Port(), server.CaFile());
    Client stranger(server.Port(), server.CaFile(), "127.0.0.2");
    auto send = [](Client& client, const std::string& target, const std::string& name, const std::string& password,
                   const std::string& forwardedFor) {
        const Response answer = client.Send("POST", target, Credentials(name, password), {{"X-Forwarded-For", forwardedFor}});
        return answer.status;
    };

    // One new account an hour from each address: each player behind the balancer has their own.
    EXPECT_EQ(send(balancer, "/accounts", "nell", "right password", "198.51.100.7"), 201);
    EXPECT_EQ(send(balancer2, "/accounts", "olga", "right password", "192.0.2.3"), 201);
    EXPECT_EQ(send(stranger, "/accounts", "pia", "right password", "192.0.2.4"), 201);
    EXPECT_EQ(send(stranger, "/accounts", "quin", "right password", "192.0.2.5"), 429)
        << "a peer that is no trusted proxy cannot choose its address";

    // Five failures of one player lock that player's address out of the name, not everyone's.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(send(balancer, "/sessions", "nell", "wrong password", "203.0.113.9"), 401);
    EXPECT_EQ(send(balancer, "/sessions", "nell", "right password", "203.0.113.9"), 429);
    EXPECT_EQ(send(balancer2, "/sessions", "nell", "right password", "198.51.100.7, 203.0.113.9"), 429)
        << "the address the client wrote before the balancer's is not believed";
    EXPECT_EQ(send(balancer2, "/sessions", "nell", "right password", "198.51.100.7"), 201);
}

using State = ProxyHeader::State;

// A v2 header: signature, version and command, family, length, then `rest`.
std::string V2(unsigned char command, unsigned char family, const std::string& rest) {
    std::string header("\r\n\r\n\0\r\nQUIT\n", 12);
    header += static_cast<char>(command);
    header += static_cast<char>(family);
    header += static_cast<char>(rest.size() >> 8);
    header += static_cast<char>(rest.size() & 0xff);
    return header + rest;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

const std::string kV4Addresses = Bytes({198, 51, 100, 7, 10, 0, 0, 11, 0x12, 0x34, 0x20, 0xfb});
const std::string kV6Addresses =
    Bytes({0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0xfd, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
           0x12, 0x34, 0x20, 0xfb});

TEST(TrustedProxies, ReadsThePROXYHeaderBeforeTheClientsBytes) {
    // What follows the header is the start of the client's TLS handshake.
    const std::string hello = Bytes({0x16, 0x03, 0x01, 0x02, 0x00});
    const std::string v1 = "PROXY TCP4 198.51.100.7 10.0.0.11 4660 8443\r\n";
    const std::string mapped = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 192, 0, 2, 3}) + kV6Addresses.substr(16);
    struct Case {
        std::string bytes;
        State state;
        std::size_t size;
        const char* source;
    };
    for (const Case& c : std::vector<Case>{
             {v1 + hello, State::Complete, v1.size(), "198.51.100.7"},
             {"PROXY TCP6 2001:db8::7 fd00::1 4660 8443\r\n", State::Complete, 42, "2001:db8::7"},
             {"PROXY TCP6 ::ffff:192.0.2.3 fd00::1 1 65535\r\n", State::Complete, 45, "192.0.2.3"},
             // The balancer's own connection (a health check): no address to take.
             {"PROXY UNKNOWN\r\n", State::Complete, 15, ""},
             {"PROXY UNKNOWN ff:: 10.0.0.1 1 2\r\n", State::Complete, 33, ""},
             {V2(0x21, 0x11, kV4Addresses) + hello, State::Complete, 28, "198.51.100.7"},
             {V2(0x21, 0x21, kV6Addresses), State::Complete, 52, "2001:db8::7"},
             {V2(0x21, 0x21, mapped), State::Complete, 52, "192.0.2.3"},
             {V2(0x21, 0x11, kV4Addresses + Bytes({0x04, 0, 1, 'x'})), State::Complete, 32, "198.51.100.7"},  // a TLV
             {V2(0x20, 0x00, ""), State::Complete, 16, ""},
             {V2(0x20, 0x11, kV4Addresses), State::Complete, 28, ""},  // LOCAL: the addresses are not the client's
             {V2(0x21, 0x31, std::string(216, '\0')), State::Complete, 232, ""},
             // Still arriving.
             {"", State::Incomplete, 0, ""},
             {"PRO", State::Incomplete, 0, ""},
             {"PROXY TCP4 198.51.100.7 10.0.0.11 4660 84", State::Incomplete, 0, ""},
             {V2(0x21, 0x11, kV4Addresses).substr(0, 7), State::Incomplete, 0, ""},
             {V2(0x21, 0x11, kV4Addresses).substr(0, 20), State::Incomplete, 0, ""},
             // No header at all: a client's own handshake, or anything else.
             {hello, State::Absent, 0, ""},
             {"GET / HTTP/1.1\r\n", State::Absent, 0, ""},
             {"PROXX TCP4", State::Absent, 0, ""},
             // Malformed.
             {"PROXY TCP4 198.51.100.7 10.0.0.11 4660 8443\n", State::Malformed, 0, ""},
             {"PROXY TCP4 198.51.100.7 10.0.0.11 4660\r\n", State::Malformed, 0, ""},
             {"PROXY TCP4 198.51.100.7  10.0.0.11 4660 8443\r\n", State::Malformed, 0, ""},
             {"PROXY TCP4 198.51.100.7 10.0.0.11 4660 8443 9\r\n", State::Malformed, 0, ""},
             {"PROXY TCP4 2001:db8::7 10.0.0.11 4660 8443\r\n", State::Malformed, 0, ""},
             {"PROXY TCP6 198.51.100.7 fd00::1 4660 8443\r\n", State::Malformed, 0, ""},
             {"PROXY TCP6 fe80::1%eth0 fd00::1 4660 8443\r\n", State::Malformed, 0, ""},
             {"PROXY TCP4 198.51.100 10.0.0.11 4660 8443\r\n", State::Malformed, 0, ""},
             {"PROXY TCP4 198.51.100.7 10.0.0.11 65536 8443\r\n", State::Malformed, 0, ""},
             {"PROXY TCP4 198.51.100.7 10.0.0.11 -1 8443\r\n", State::Malformed, 0, ""},
             {"PROXY UDP4 198.51.100.7 10.0.0.11 4660 8443\r\n", State::Malformed, 0, ""},
             {"PROXY UNKNOWNX\r\n", State::Malformed, 0, ""},
             {V2(0x11, 0x11, kV4Addresses), State::Malformed, 0, ""},  // version 1 in a v2 signature
             {V2(0x22, 0x11, kV4Addresses), State::Malformed, 0, ""},  // no such command
             {V2(0x21, 0x41, kV4Addresses), State::Malformed, 0, ""},  // no such family
             {V2(0x21, 0x11, kV4Addresses.substr(0, 8)), State::Malformed, 0, ""},
             {V2(0x21, 0x21, kV4Addresses), State::Malformed, 0, ""},
             // Overlong: a v1 line without its end within 107 bytes, a v2 length past the cap.
             {"PROXY UNKNOWN " + std::string(93, 'x'), State::Malformed, 0, ""},
             {"PROXY UNKNOWN " + std::string(92, 'x') + "\r\n", State::Malformed, 0, ""},
             {V2(0x21, 0x11, std::string(kMaxProxyHeader - 16 + 1, '\0')).substr(0, 16), State::Malformed, 0, ""},
         }) {
        const ProxyHeader header = ReadProxyHeader(c.bytes);
        EXPECT_EQ(header.state, c.state) << nlohmann::json(c.bytes).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (c.state != State::Complete) continue;
        EXPECT_EQ(header.size, c.size) << c.bytes;
        EXPECT_EQ(header.source, c.source) << c.bytes;
    }
    EXPECT_EQ(ReadProxyHeader("PROXY UNKNOWN " + std::string(91, 'x') + "\r\n").size, 107u);
}

// A connection from `from` that sends `preamble` before its TLS, as a TCP balancer does.
class PreambleClient {
  public:
    PreambleClient(unsigned short port, const std::string& ca, const std::string& from, const std::string& preamble)
        : _tls(Trusting(ca)), _stream(_io, _tls) {
        namespace asio = boost::asio;
        _stream.set_verify_mode(asio::ssl::verify_peer);
        _stream.set_verify_callback(asio::ssl::host_name_verification("127.0.0.1"));
        auto& socket = _stream.next_layer();
        socket.open(asio::ip::tcp::v4());
        // Whatever goes wrong, the test does not wait for ever.
        const timeval limit{30, 0};
        ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        socket.bind({asio::ip::make_address(from), 0});
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        asio::write(socket, asio::buffer(preamble));
        boost::system::error_code ec;
        _stream.handshake(asio::ssl::stream_base::client, ec);
        _open = !ec;
    }

    // A sign-up; its status, or 0 when the server closed the connection.
    long SignUp(const std::string& body, const std::string& forwardedFor = {}) {
        namespace http = boost::beast::http;
        if (!_open) return 0;
        http::request<http::string_body> request{http::verb::post, "/accounts", 11};
        request.set(http::field::host, "127.0.0.1");
        if (!forwardedFor.empty()) request.set("X-Forwarded-For", forwardedFor);
        request.body() = body;
        request.prepare_payload();
        boost::system::error_code ec;
        http::write(_stream, request, ec);
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> response;
        if (!ec) http::read(_stream, buffer, response, ec);
        _open = !ec;
        return ec ? 0 : response.result_int();
    }

  private:
    static boost::asio::ssl::context Trusting(const std::string& ca) {
        boost::asio::ssl::context tls(boost::asio::ssl::context::tls_client);
        tls.load_verify_file(ca);
        return tls;
    }

    boost::asio::io_context _io;
    boost::asio::ssl::context _tls;
    boost::beast::ssl_stream<boost::asio::ip::tcp::socket> _stream;
    bool _open = false;
};

long SendAfter(unsigned short port, const std::string& ca, const std::string& from, const std::string& preamble,
               const std::string& body, const std::string& forwardedFor = {}) {
    return PreambleClient(port, ca, from, preamble).SignUp(body, forwardedFor);
}

TEST(TrustedProxies, APROXYHeaderNamesTheClientOnlyFromATrustedProxy) {
    const std::string v1 = "PROXY TCP4 198.51.100.7 127.0.0.1 4660 8443\r\n";
    struct Case {
        const char* mode;
        const char* from;
        std::string preamble;
        const char* forwardedFor;
        long status;  // 0: the connection is closed
        const char* counted;  // the address that the sign-up was counted for
    };
    for (const Case& c : std::vector<Case>{
             {"required", "127.0.0.1", v1, "", 201, "198.51.100.7"},
             {"optional", "127.0.0.1", V2(0x21, 0x11, kV4Addresses), "", 201, "198.51.100.7"},
             // Behind a TCP balancer the HTTP headers are the client's own: not believed.
             {"required", "127.0.0.1", v1, "192.0.2.9", 201, "198.51.100.7"},
             {"required", "127.0.0.1", "PROXY UNKNOWN\r\n", "", 201, "127.0.0.1"},
             {"required", "127.0.0.1", "", "192.0.2.9", 0, ""},
             {"optional", "127.0.0.1", "", "192.0.2.9", 201, "192.0.2.9"},
             {"required", "127.0.0.2", v1, "", 0, ""},
             {"optional", "127.0.0.2", v1, "", 0, ""},
             {"required", "127.0.0.2", "", "", 201, "127.0.0.2"},
             {"required", "127.0.0.1", "PROXY TCP4 198.51.100.7 127.0.0.1 4660\r\n", "", 0, ""},
             {"required", "127.0.0.1", "PROXY UNKNOWN " + std::string(200, 'x') + "\r\n", "", 0, ""},
             {"required", "127.0.0.1", V2(0x21, 0x11, std::string(1000, '\0')), "", 0, ""},
         }) {
        SCOPED_TRACE(std::string(c.mode) + " from " + c.from + ": " + c.preamble.substr(0, 50));
        TempDir data;
        ServerProcess server(data.Path(), {"--trusted-proxy", "127.0.0.1", "--proxy-protocol", c.mode,
                                           "--accounts-per-address", "1"});
        EXPECT_EQ(SendAfter(server.Port(), server.CaFile(), c.from, c.preamble, Credentials("first", "right password"),
                            c.forwardedFor),
                  c.status);
        if (c.status == 0) continue;
        // The address the first sign-up was counted for has none left; another one has.
        const std::string counted = c.counted;
        const auto probe = [&](const std::string& address, const std::string& name) {
            if (address == "127.0.0.1") return SendAfter(server.Port(), server.CaFile(), address, "PROXY UNKNOWN\r\n", Credentials(name, "right password"));
            if (address == "127.0.0.2") return SendAfter(server.Port(), server.CaFile(), address, "", Credentials(name, "right password"));
            return SendAfter(server.Port(), server.CaFile(), "127.0.0.1", "PROXY TCP4 " + address + " 127.0.0.1 1 2\r\n",
                             Credentials(name, "right password"));
        };
        EXPECT_EQ(probe(counted, "second"), 429);
        EXPECT_EQ(probe(counted == "203.0.113.1" ? "203.0.113.2" : "203.0.113.1", "third"), 201);
    }
}

// Through a TCP balancer every connection is one player's: the cap per address is theirs.
TEST(TrustedProxies, ThePlayerNamedByAPROXYHeaderHoldsTheConnectionSlot) {
    TempDir data;
    ServerProcess server(data.Path(), {"--trusted-proxy", "127.0.0.1", "--proxy-protocol", "required",
                                       "--connections-per-address", "1"});
    const auto from = [&](const std::string& address) {
        return "PROXY TCP4 " + address + " 127.0.0.1 4660 8443\r\n";
    };
    PreambleClient held(server.Port(), server.CaFile(), "127.0.0.1", from("198.51.100.7"));
    EXPECT_EQ(held.SignUp(Credentials("first", "right password")), 201);
    EXPECT_EQ(SendAfter(server.Port(), server.CaFile(), "127.0.0.1", from("198.51.100.7"),
                        Credentials("second", "right password")),
              0);
    EXPECT_EQ(SendAfter(server.Port(), server.CaFile(), "127.0.0.1", from("192.0.2.3"), Credentials("third", "right password")),
              201);
    EXPECT_EQ(held.SignUp(Credentials("fourth", "right password")), 201) << "the held connection goes on";
}

}  // namespace
}  // namespace rovaro::server::test
