// Players behind a balancer: the client's address from X-Forwarded-For, believed only as far as
// the balancers the operator trusts wrote it, so that the limits per address count each player.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace rovaro::server::test
