/*
 * Tests the web protocol client over real HTTP, against a small server that runs on its own
 * threads in the test process. A request is followed from its JSON text through the transport to
 * its callback, which gets a code and a message whether the answer is good, malformed, late or
 * missing. Most tests send straight through WebProtocolManager; the last two go through
 * ServerManager, which queues. The kept cookie is shared by the whole process, so the fixture
 * clears it before and after each test.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "diagnostic/Cookie.h"
#include "diagnostic/ServerManager.h"
#include "diagnostic/WebProtocol.h"
#include "diagnostic/WebProtocolManager.h"
#include "harness/GameHarness.h"
#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/Time.h"
#include "fakes/FakeServices.h"

namespace {

// A stand-in game server on 127.0.0.1 for answers the real one never gives: the body and the
// Set-Cookie header come from the request's query, and "/hang" never answers in time.
class ScriptedServer {
public:
    ScriptedServer() {
        // One request per connection, so no idle kept-alive connection occupies a server thread
        // when the destructor wants to stop.
        _server.set_keep_alive_max_count(1);
        _server.Post("/game", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // Handlers run on the server's threads while the test thread reads the list, hence
                // the lock.
                std::lock_guard lock(_mutex);
                // The client posts its JSON as the form field "request". The parameters of the
                // URL's query are read from the same place, which is how a test scripts the header
                // and the body.
                _requests.push_back(req.get_param_value("request"));
            }
            if (req.has_param("cookie")) res.set_header("Set-Cookie", req.get_param_value("cookie"));
            res.set_content(req.has_param("body") ? req.get_param_value("body") : R"({"code":0,"data":{}})",
                            "application/json");
        });
        _server.Post("/big", [](const httplib::Request&, httplib::Response& res) {
            // 1,100,000 characters is just over 1 MiB (1,048,576 bytes); apart from its length the
            // answer is valid.
            res.set_content(R"({"code":0,"data":{"x":")" + std::string(1100000, 'y') + "\"}}", "application/json");
        });
        // Past the transport's own 32 MiB cap: the client must cut it off, not fail the transfer.
        _server.Post("/huge", [](const httplib::Request&, httplib::Response& res) {
            // 40u << 20 is 41,943,040 characters, or 40 MiB.
            res.set_content(R"({"code":0,"data":{"x":")" + std::string(40u << 20, 'y') + "\"}}", "application/json");
        });
        _server.Post("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            // The wait gives the mutex up, so other handlers can still record requests meanwhile.
            // The predicate also covers a release made before the wait began, and the 20 s limit
            // ends it in any case.
            _released.wait_for(lock, std::chrono::seconds(20), [this] { return _release; });
            res.set_content(R"({"code":0,"data":{}})", "application/json");
        });
        // The port is bound before the thread starts, so `_port` is settled before anyone asks for
        // a Url. The loop below then holds the constructor until the server is running, so a test
        // can send at once.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer() {
        {
            // A waiting "/hang" handler has to be released before stop and join: joining waits for
            // running handlers, and one left alone could hold the destructor for up to 20 s.
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& pathAndQuery) const {
        return "http://127.0.0.1:" + std::to_string(_port) + pathAndQuery;
    }
    std::vector<std::string> Requests() {
        // Returns a copy made under the lock, so the caller can look through it while the server
        // goes on recording.
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    // Guards both `_requests` and `_release`.
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
    std::vector<std::string> _requests;
};

// Frames at game speed leave a real server no time to answer: each frame also waits a little.
bool RunUntilAnswered(GameHarness& game, const std::function<bool()>& done, double maxSeconds = 10) {
    return game.RunUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return done();
        },
        maxSeconds);
}

// The callback gets its Response by reference, so the parts that are compared after it has
// returned are copied out here.
struct Answer {
    int code = 0;
    std::string message;
    std::string type;
};

class WebProtocolTest : public ::testing::Test {
protected:
    void SetUp() override { Cookie::ClearCookie(); }
    void TearDown() override { Cookie::ClearCookie(); }

    // Sends one request straight through a sender and waits for its answer.
    Answer SendOne(GameHarness& game, const std::string& url, std::shared_ptr<const WebProtocol::Request> request) {
        // Empty until the callback runs, which tells "no answer yet" from an answer with code 0.
        std::optional<Answer> answer;
        EXPECT_TRUE(WebProtocolManager::Instance().SendRequest(url, std::move(request), [&](WebProtocol::Response& r) {
            answer = Answer{r.code, r.message, std::string(r.TypeName())};
        }));
        EXPECT_TRUE(RunUntilAnswered(game, [&] { return answer.has_value(); }));
        // Without an answer the expectation above has already failed the test; the default only
        // lets it run on instead of reading an empty optional.
        return answer.value_or(Answer{});
    }
};

}  // namespace

TEST(WebProtocolApiName, IsTheLowerCasedTypeNameCutBeforeItsLastV) {
    // Only the part after the last dot counts, so the v in "ToServer" plays no role. "GetItemV2"
    // becomes "getitemv2" and is cut to "getitem". Where the last v is the first letter, as in "V"
    // and "Vote", cutting would leave nothing, and the name stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"WebProtocol.ToServer.Authorize", "authorize"},
        {"WebProtocol.ToServer.Test", "test"},
        {"WebProtocol.ToServer.GetItemV2", "getitem"},
        {"WebProtocol.ToServer.Save_v3", "save_"},
        {"V", "v"},
        {"Vote", "vote"},
    };
    for (const auto& [type, api] : cases) EXPECT_EQ(WebProtocol::ApiName(type), api) << type;
}

TEST_F(WebProtocolTest, AuthorizeSendsItsMembersInOrderThenTheApiAndKeepsTheAuthCookie) {
    GameHarness game(HarnessOptions::Bare());
    game.services().device.info.os = "Debian 12";
    game.services().device.info.model = "Laptop";
    // An ampersand sent unescaped would end the form field early, so the name arriving whole shows
    // that the request is form-encoded.
    game.services().device.info.name = "desk & co";
    ScriptedServer server;
    auto request = std::make_shared<WebProtocol::ToServer::Authorize>();
    request->unique_id = "id-1";
    // Decoded, the query asks for the header "auth=abc; Path=/", of which only the first part is
    // kept.
    const Answer answer = SendOne(game, server.Url("/game?cookie=auth%3Dabc%3B%20Path%3D%2F"), request);
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.type, "WebProtocol.ToClient.Authorize");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0],
              R"({"unique_id":"id-1","os":"Debian 12","device_model":"Laptop","device_name":"desk & co","api":"authorize"})");
    ASSERT_TRUE(Cookie::IsSetCookie());
    EXPECT_EQ(Cookie::GetCookie().at("Cookie"), "auth=abc");
    EXPECT_TRUE(game.LogHas("[[ProcessResponse]] ( WebProtocol.ToClient.Authorize ) received! : {\"code\":0,\"data\":{}}"));

    // The kept cookie goes back as the Cookie header of the next request.
    SendOne(game, server.Url("/game"), std::make_shared<WebProtocol::ToServer::Test>());
    EXPECT_EQ(server.Requests().back(), R"({"api":"test"})");
}

TEST_F(WebProtocolTest, SetCookieHeadersKeepOnlyTheFirstAuthPartUpTo100Characters) {
    // 5 + 150 = 155 characters. The limit of 100 includes the name, so "auth=" and 95 of the x are
    // kept.
    const std::string longAuth = "auth=" + std::string(150, 'x');
    // The header is split at each semicolon and the first part that starts with "auth", in either
    // case, wins: in "sid=1;;AUTH=Z;auth=y" the empty part is passed over and "AUTH=Z" is taken
    // before "auth=y".
    const struct {
        std::string header;
        bool stored;
        std::string cookie;
    } cases[] = {
        {"auth=abc; Path=/", true, "auth=abc"},
        {"sid=1;auth=abc; Path=/", true, "auth=abc"},
        {"sid=1; auth=abc", false, ""},  // parts are not trimmed: " auth" does not match
        {"sid=1;;AUTH=Z;auth=y", true, "AUTH=Z"},
        {"a=1; b=2; c=3", false, ""},
        {longAuth + "; Secure", true, longAuth.substr(0, 100)},
    };
    GameHarness game(HarnessOptions::Bare());
    ScriptedServer server;
    for (const auto& c : cases) {
        // Put in before each case, so an empty store afterwards means that the answer removed the
        // old cookie, not that there never was one.
        Cookie::SetCookie("stale");
        SendOne(game, server.Url("/game?" + Http::EncodeForm({{"cookie", c.header}})),
                std::make_shared<WebProtocol::ToServer::Authorize>());
        EXPECT_EQ(Cookie::IsSetCookie(), c.stored) << c.header;
        if (c.stored) {
            EXPECT_EQ(Cookie::GetCookie().at("Cookie"), c.cookie) << c.header;
        }
    }
    // No Set-Cookie at all empties the store and says so.
    Cookie::SetCookie("stale");
    SendOne(game, server.Url("/game"), std::make_shared<WebProtocol::ToServer::Authorize>());
    EXPECT_FALSE(Cookie::IsSetCookie());
    EXPECT_TRUE(game.LogHas("don't recevied cookie"));
}

TEST_F(WebProtocolTest, AnswersThatAreNotTheProtocolGiveMinusOneAndInvalidResponseData) {
    // Each body breaks one rule of a valid answer: it is a JSON object, `code` is a whole number
    // that fits an int, and `data` is present. 99999999999 is whole but beyond the 2,147,483,647
    // of a 32-bit int.
    const std::string cases[] = {
        "<html>bad gateway</html>",
        "[1,2,3]",
        R"({"data":{}})",
        R"({"code":0})",
        R"({"code":"0","data":{}})",
        R"({"code":0.5,"data":{}})",
        R"({"code":99999999999,"data":{}})",
    };
    GameHarness game(HarnessOptions::Bare());
    ScriptedServer server;
    for (const auto& body : cases) {
        const Answer answer = SendOne(game, server.Url("/game?" + Http::EncodeForm({{"body", body}})),
                                      std::make_shared<WebProtocol::ToServer::Test>());
        EXPECT_EQ(answer.code, -1) << body.substr(0, 60);
        EXPECT_EQ(answer.message, "invalid response data") << body.substr(0, 60);
    }
    // A valid answer past 1 MiB is cut off, so it is no answer either.
    for (const char* path : {"/big", "/huge"}) {
        // The cut falls inside the long string, so what is left is not complete JSON. "/huge" has
        // to end just like "/big", with the same message.
        const Answer big = SendOne(game, server.Url(path), std::make_shared<WebProtocol::ToServer::Test>());
        EXPECT_EQ(big.code, -1) << path;
        EXPECT_EQ(big.message, "invalid response data") << path;
    }
}

TEST_F(WebProtocolTest, AServerCodeReachesTheCallbackAndItsDataIsLogged) {
    GameHarness game(HarnessOptions::Bare());
    ScriptedServer server;
    // With a code other than 0, `data` may be a plain string. The answer still counts as valid:
    // the code goes to the callback and the string to the log as the error message.
    const Answer answer = SendOne(game, server.Url("/game?" + Http::EncodeForm({{"body", R"({"code":7,"data":"no cookie"})"}})),
                                  std::make_shared<WebProtocol::ToServer::Test>());
    EXPECT_EQ(answer.code, 7);
    EXPECT_TRUE(game.LogHas("[[ProcessResponse]] protocol error message : no cookie"));
}

TEST_F(WebProtocolTest, TransportFailureAndTimeOutEachGiveOneMinusOne) {
    GameHarness game(HarnessOptions::Bare());
    {
        // Nothing listens on a port of a stopped server.
        std::string closedUrl;
        {
            ScriptedServer gone;
            closedUrl = gone.Url("/game");
        }
        const Answer answer = SendOne(game, closedUrl, std::make_shared<WebProtocol::ToServer::Test>());
        EXPECT_EQ(answer.code, -1);
        EXPECT_FALSE(answer.message.empty());
        // A refused connection has to report its own failure, so that it can be told from a server
        // that is merely slow.
        EXPECT_NE(answer.message, "request time out");
    }
    ScriptedServer server;
    int calls = 0;
    Answer answer;
    // Sent without SendOne, which would stop watching after the first answer and waits only 10 s
    // of game time; here the wait is 30 s and the callbacks are counted.
    ASSERT_TRUE(WebProtocolManager::Instance().SendRequest(server.Url("/hang"),
                                                           std::make_shared<WebProtocol::ToServer::Test>(),
                                                           [&](WebProtocol::Response& r) {
                                                               ++calls;
                                                               answer = {r.code, r.message, ""};
                                                           }));
    const double start = Time::time();
    ASSERT_TRUE(RunUntilAnswered(game, [&] { return calls > 0; }, 30));
    // The timeout runs on game time; the 1e-6 allows for rounding in the clock's sums.
    EXPECT_GE(Time::time() - start, WebProtocolManager::kTimeoutSeconds - 1e-6);
    // One more second gives a second callback the chance to show itself before the count is
    // checked.
    game.RunFor(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer.code, -1);
    EXPECT_EQ(answer.message, "request time out");
    // Once the request is over, no node of this name may be left in the scene.
    EXPECT_EQ(game.Find("WebProtocolManager"), nullptr);
}

TEST_F(WebProtocolTest, TheQueueSendsTheNextRequestOnlyAfterTheFirstCallback) {
    GameHarness game(HarnessOptions::Bare());
    ScriptedServer server;
    auto& manager = ServerManager::GetSharedInstance();
    manager.SetConnectURL(server.Url("/game"));
    std::vector<std::string> events;
    // Both requests are handed over before a frame runs. The server's count is taken inside the
    // callback: 1 in the first shows that the second request had not arrived by then.
    manager.Send(std::make_shared<WebProtocol::ToServer::Authorize>(), [&](WebProtocol::Response&) {
        events.push_back("first answered, server saw " + std::to_string(server.Requests().size()));
    });
    manager.Send(std::make_shared<WebProtocol::ToServer::Test>(), [&](WebProtocol::Response&) {
        events.push_back("second answered, server saw " + std::to_string(server.Requests().size()));
    });
    EXPECT_TRUE(manager.GetIsProtocol());
    ASSERT_TRUE(RunUntilAnswered(game, [&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"first answered, server saw 1", "second answered, server saw 2"}));
    // With both answered the queue has to report itself idle again.
    EXPECT_FALSE(manager.GetIsProtocol());
}

TEST_F(WebProtocolTest, ARequestWithoutDataFailsAtOnceAndDoesNotHoldTheQueue) {
    struct Unwritable : WebProtocol::Request {
        // No JSON at all, so there is nothing to send and the client has to answer this request
        // itself.
        std::optional<nlohmann::ordered_json> GetRequestData() const override { return std::nullopt; }
    };
    GameHarness game(HarnessOptions::Bare());
    ScriptedServer server;
    auto& manager = ServerManager::GetSharedInstance();
    manager.SetConnectURL(server.Url("/game"));
    std::vector<int> codes;
    manager.Send(std::make_shared<Unwritable>(), [&](WebProtocol::Response& r) { codes.push_back(r.code); });
    manager.Send(std::make_shared<WebProtocol::ToServer::Test>(), [&](WebProtocol::Response& r) { codes.push_back(r.code); });
    ASSERT_TRUE(RunUntilAnswered(game, [&] { return codes.size() == 2; }));
    // The order counts too: the unwritable request answers first with -1, then the next one gets
    // the server's 0. The server has seen a single request, so the first never left the client.
    EXPECT_EQ(codes, (std::vector<int>{-1, 0}));
    EXPECT_EQ(server.Requests().size(), 1u);
}
