// The diagnostic client against the real game server route of rovaro-server, over HTTPS with the
// server's own certificate trusted through the game's setting.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Support.h"
#include "diagnostic/Cookie.h"
#include "diagnostic/InternetChecker.h"
#include "diagnostic/ServerManager.h"
#include "harness/GameHarness.h"
#include "platform/Settings.h"

namespace {

using rovaro::server::test::ServerProcess;
using rovaro::server::test::TempDir;

// The condition sleeps 2 ms of real time whenever it is tested, which gives the server process
// time to answer while the game's frames go by. maxSeconds counts game time, not the time slept.
bool RunUntilAnswered(GameHarness& game, const std::function<bool()>& done, double maxSeconds = 20) {
    return game.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return done();
        },
        maxSeconds);
}

// Builds the settings for a server that is already running, because the port and the certificate
// file are read from it. All the addresses share one base, so stopping that server takes away the
// game route and the connectivity check together.
HarnessOptions Against(const ServerProcess& server) {
    HarnessOptions o = HarnessOptions::Bare();
    const std::string base = "https://127.0.0.1:" + std::to_string(server.Port());
    o.settings = {{"gameDataServerCaFile", server.CaFile()},
                  {"gameServerUrl", base + "/game"},
                  {"internetCheckUrl", base + "/healthz"}};
    return o;
}

// A well-formed request for a call the server does not have: by the naming rule its api is
// "teleport". The plain Response is enough, since the test reads nothing but the code.
struct Unknown : WebProtocol::Request {
    std::string_view TypeName() const override { return "WebProtocol.ToServer.Teleport"; }
    std::unique_ptr<WebProtocol::Response> GetResponseInstance() const override {
        return std::make_unique<WebProtocol::Response>();
    }
};

class GameServerTest : public ::testing::Test {
protected:
    // The cookie store is static and outlives a harness. Clearing it before and after keeps one
    // test's sign-in out of the next.
    void SetUp() override { Cookie::ClearCookie(); }
    void TearDown() override { Cookie::ClearCookie(); }
    // Holds the server's data for the whole test, so a second ServerProcess can start on the same
    // folder.
    TempDir _dir;
};

}  // namespace

TEST_F(GameServerTest, AuthorizeKeepsTheCookieThatTestNeeds) {
    ServerProcess server(_dir.Path());
    GameHarness game(Against(server));
    auto& manager = ServerManager::GetSharedInstance();
    manager.SetConnectURL(Settings::GetString("gameServerUrl"));

    // The manager sends its queued requests one at a time, so codes[i] belongs to the i-th call
    // made below.
    std::vector<int> codes;
    auto record = [&](WebProtocol::Response& r) { codes.push_back(r.code); };
    // Before signing in, then signing in, then the same test with the cookie, then an unknown call.
    manager.Send(std::make_shared<WebProtocol::ToServer::Test>(), record);
    manager.Authorize("device-1", record);
    manager.Send(std::make_shared<WebProtocol::ToServer::Test>(), record);
    manager.Send(std::make_shared<Unknown>(), record);
    // An assertion, because the indexing below needs all four entries.
    ASSERT_TRUE(RunUntilAnswered(game, [&] { return codes.size() == 4; }));
    EXPECT_NE(codes[0], 0);
    EXPECT_EQ(codes[1], 0);
    EXPECT_EQ(codes[2], 0);
    EXPECT_NE(codes[3], 0);
    ASSERT_TRUE(Cookie::IsSetCookie());
    EXPECT_TRUE(Cookie::GetCookie().at("Cookie").starts_with("auth="));
    EXPECT_TRUE(game.LogHas("[[ProcessResponse]] protocol error message : not authorized", true));
    EXPECT_TRUE(game.LogHas("[[ProcessResponse]] protocol error message : unknown api"));

    // A cookie the server never gave is refused.
    Cookie::SetCookie("auth=forged");
    codes.clear();
    manager.Send(std::make_shared<WebProtocol::ToServer::Test>(), record);
    ASSERT_TRUE(RunUntilAnswered(game, [&] { return codes.size() == 1; }));
    EXPECT_NE(codes[0], 0);
}

TEST_F(GameServerTest, TheConnectivityWatcherLogsTheServerGoingAndComingBack) {
    auto server = std::make_unique<ServerProcess>(_dir.Path());
    // Read while the server runs, because the restarted server must listen on the same port: the
    // game's settings still point to it.
    const unsigned short port = server->Port();
    GameHarness game(Against(*server));
    ServerManager::GetSharedInstance();
    const std::string up = "[[CheckConnection]] Connection change > True";
    const std::string down = "[[CheckConnection]] Connection change > False";
    ASSERT_TRUE(RunUntilAnswered(game, [&] { return game.LogHas(up); }));
    EXPECT_TRUE(InternetChecker::_instance->GetIsConnected());

    server->Stop();
    server.reset();
    ASSERT_TRUE(RunUntilAnswered(game, [&] { return game.LogHas(down); }));
    EXPECT_FALSE(InternetChecker::_instance->GetIsConnected());

    // The same address again, on the same data folder and certificate.
    server = std::make_unique<ServerProcess>(_dir.Path(), std::vector<std::string>{"--listen", "127.0.0.1:" + std::to_string(port)});
    ASSERT_EQ(server->Port(), port);
    // The line from the first connection stays in the log, so LogHas would be true at once.
    // Searching from one past that hit finds only a new line: with the first at index 12, the
    // search begins at 13.
    const int firstUp = game.LogIndex(up);
    ASSERT_TRUE(RunUntilAnswered(game, [&] { return game.LogIndex(up, firstUp + 1) >= 0; }));
    EXPECT_TRUE(InternetChecker::_instance->GetIsConnected());
}
