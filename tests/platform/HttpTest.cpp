/*
 * Checks the Http client against real servers running on the loopback address inside the test
 * process. A test builds a LocalServer, whose constructor adds the shared routes and returns once
 * its thread is listening, then starts a request and hands it to Wait, which calls Http::Poll
 * until the request ends. After that the test reads the status, headers, body and error text.
 * Requests refused up front or cancelled are checked without Wait, since they must be done as soon
 * as the call returns. The TLS tests make a throwaway certificate and put it in a process-wide
 * setting, which they clear at their end.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "Support.h"
#include "harness/TempFolder.h"
#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/Settings.h"

namespace {

// A web server on 127.0.0.1 for one test, on a free port, in its own thread.
class LocalServer {
public:
    // Routes a test put on the server beforehand stay ahead of the ones added here. httplib takes
    // the first matching route in order of registration, so a test's ".*" also wins over /probe.
    explicit LocalServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : _server(std::move(server)) {
        auto& s = *_server;
        // One request per connection, so stopping never waits on an idle kept-alive socket.
        s.set_keep_alive_max_count(1);
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Got-Type", req.get_header_value("Content-Type"));
            res.set_header("X-Got-Header", req.get_header_value("X-Test"));
            // set_header adds rather than replaces, so two Set-Cookie lines go out, which lets a
            // test see how repeated headers are read back.
            res.set_header("Set-Cookie", "auth=abc; Path=/");
            res.set_header("Set-Cookie", "other=1");
            res.set_content(req.body, "application/octet-stream");
        });
        s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("request") + "|" + req.get_param_value("b"), "text/plain");
        });
        s.Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        // Holds its answer until the destructor sets _release or ten seconds pass. The predicate
        // covers a release that came before the wait began, as well as spurious wakeups.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            _released.wait_for(lock, std::chrono::seconds(10), [this] { return _release; });
            res.set_content("late", "text/plain");
        });
        // Binding comes before the thread starts, so the port is known and Url is right by the
        // time the constructor returns. The loop below then waits for the server to run: httplib's
        // stop does nothing on a server that is not running yet, and the join in the destructor
        // would then hang.
        _port = s.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: a handler held in /slow is released first, because the join waits for
    // running handlers and could otherwise take up to ten seconds. Joining here also ends the
    // thread before the members its handlers use are destroyed.
    ~LocalServer() {
        {
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
        _server->stop();
        _thread.join();
    }
    // The scheme and host have fixed lengths, and tests edit the result by position: replace(0, 4,
    // ...) swaps "http", and in an https address the host starts at 8 and is 9 characters long.
    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    // Guarded by _mutex; set once and not cleared again, so a /slow request arriving during
    // shutdown returns at once.
    bool _release = false;
};

// Polls as the main loop does, until the request ends (a safety cap, not a timing check).
void Wait(const std::shared_ptr<HttpRequest>& request) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->isDone() && std::chrono::steady_clock::now() < giveUp) {
        Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed ASSERT leaves just this helper, so the calling test goes on to its own checks after
    // a timeout.
    ASSERT_TRUE(request->isDone()) << request->url();
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetConsoleEnabled(false); }
    // Runs after the test body's locals are gone, so the servers are already stopped when leftover
    // requests are cancelled.
    void TearDown() override {
        Http::CancelAll();
        Debug::SetConsoleEnabled(true);
    }
};

}  // namespace

TEST_F(HttpTest, PostsBytesWithTheirTypeAndHeadersAndReadsTheAnswer) {
    LocalServer server;
    // The explicit length is needed because of the embedded zero byte: built from the bare
    // literal, the string would end there and the test would miss a body cut at a NUL.
    const std::string bytes("{\"appkey\":\"k\",\"data\":\"\0\xff\"}", 27);
    auto request = Http::Post(server.Url("/echo"), bytes, "application/x-www-form-urlencoded", {{"X-Test", "42"}});
    EXPECT_FALSE(request->isDone());
    Wait(request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->statusCode(), 200);
    EXPECT_EQ(request->text(), bytes);
    EXPECT_EQ(request->GetResponseHeader("x-got-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request->GetResponseHeader("X-GOT-HEADER"), "42");
    // Repeated headers come back as one value joined with ", " in the order sent, and names match
    // in either case.
    EXPECT_EQ(request->GetResponseHeader("SET-COOKIE"), "auth=abc; Path=/, other=1");
    EXPECT_EQ(Http::activeCount(), 0);
}

TEST_F(HttpTest, PostsAFormWithEveryCharacterEncoded) {
    // A space becomes %20, and a plus must become %2B because a form decoder reads a bare plus as
    // a space. The é is two bytes in UTF-8 and so gives two escapes, %C3%A9.
    EXPECT_EQ(Http::EncodeForm({{"a", "1"}, {"b", "x y&=+/é"}}), "a=1&b=x%20y%26%3D%2B%2F%C3%A9");
    LocalServer server;
    const std::string json = R"({"unique_id":"id 1&2","api":"authorize"})";
    auto request = Http::PostForm(server.Url("/form"), {{"request", json}, {"b", "x+y z"}}, {{"Cookie", "auth=abc"}});
    Wait(request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), json + "|x+y z");
}

TEST_F(HttpTest, GetsAProbeAndReportsAnHttpErrorWithItsBody) {
    LocalServer server;
    auto probe = Http::Get(server.Url("/probe"));
    // Both requests are open together; polling for the first may finish this one too, and its Wait
    // then returns without looping.
    auto failing = Http::Get(server.Url("/fail"));
    Wait(probe);
    Wait(failing);
    EXPECT_FALSE(probe->hasError());
    EXPECT_EQ(probe->text(), "ok");
    EXPECT_TRUE(failing->hasError());
    // The handler sets just the number; the reason phrase is filled in from the status. An HTTP
    // error still keeps its status and body for the caller.
    EXPECT_EQ(failing->error(), "500 Internal Server Error");
    EXPECT_EQ(failing->statusCode(), 500);
    EXPECT_EQ(failing->text(), "broken");
}

TEST_F(HttpTest, AnAnswerCutWhereTheCallerAskedEndsAnsweredWithItsFirstBytes) {
    LocalServer server;
    struct Case {
        std::size_t sent, cut, kept;
        bool isCut;
    };
    // 100000 bytes are cut to 1000 and flagged; exactly 1000 fit and must not be flagged, which
    // catches an off-by-one at the limit; 10 pass untouched.
    for (const Case c : {Case{100000, 1000, 1000, true}, Case{1000, 1000, 1000, false}, Case{10, 1000, 10, false}}) {
        auto request = Http::Post(server.Url("/echo"), std::string(c.sent, 'x'), "application/octet-stream");
        // Set before the first Poll in Wait. Reaching the limit counts as an answer, not a
        // failure: the error stays empty and the status stays 200.
        request->CutBodyAt(c.cut);
        Wait(request);
        EXPECT_EQ(request->error(), "") << c.sent;
        EXPECT_EQ(request->statusCode(), 200) << c.sent;
        EXPECT_EQ(request->text().size(), c.kept) << c.sent;
        EXPECT_EQ(request->bodyCut(), c.isCut) << c.sent;
    }
    EXPECT_EQ(Http::activeCount(), 0);
}

TEST_F(HttpTest, RefusedConnectionAndTimeoutEndWithAnError) {
    // A port just found free: nothing listens on it.
    auto refused = Http::Get("http://127.0.0.1:" + std::to_string(rovaro::server::test::FreePort()) + "/");
    Wait(refused);
    EXPECT_TRUE(refused->hasError());
    // Zero means that no HTTP status arrived, which tells a failed connection from an error the
    // server answered with.
    EXPECT_EQ(refused->statusCode(), 0);

    LocalServer server;
    // The limit of 0.3 runs out while /slow still holds its answer. The server's destructor then
    // frees the handler, so the test need not sit out the ten seconds.
    auto slow = Http::Get(server.Url("/slow"), {}, 0.3);
    Wait(slow);
    EXPECT_NE(slow->error().find("timed out"), std::string::npos) << slow->error();
    EXPECT_EQ(slow->text(), "");
}

TEST_F(HttpTest, RefusesOtherSchemesAndHeaderInjectionWithoutSending) {
    // The last entry has no scheme at all. None of these is polled, so each must be refused inside
    // Get itself.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "127.0.0.1/x"}) {
        auto request = Http::Get(url);
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_TRUE(request->hasError()) << url;
    }
    // A line break inside a value would end the header and begin another one. The error names the
    // header without repeating its value.
    auto injected = Http::Get("http://127.0.0.1:1/", {{"Cookie", "a\r\nX-Evil: 1"}});
    EXPECT_TRUE(injected->isDone());
    EXPECT_EQ(injected->error(), "invalid request header: Cookie");
    // The content type is sent as a header too, so it falls under the same rule, and a lone line
    // feed is enough for refusal.
    auto badType = Http::Post("http://127.0.0.1:1/", "x", "text/plain\nX-Evil: 1");
    EXPECT_TRUE(badType->hasError());
    EXPECT_EQ(Http::activeCount(), 0);
}

TEST_F(HttpTest, CancelAllAbortsRequestsInFlight) {
    LocalServer server;
    auto slow = Http::Get(server.Url("/slow"));
    Http::Poll();
    Http::CancelAll();
    // No Poll follows CancelAll, so the request must already be ended, with its error set, when
    // that call returns.
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->error(), "aborted");
    EXPECT_EQ(Http::activeCount(), 0);
}

TEST_F(HttpTest, RefusesACertificateItCannotVerifyAndTrustsOneAddedByTheSetting) {
    const TempFolder dir("rovaro-tls");
    const auto key = dir / "key.pem", cert = dir / "cert.pem";
    // Self-signed, with the address given as a subjectAltName because that is where clients look
    // for an IP. -nodes leaves the key without a passphrase, so the server can load it unattended.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
                             "-days 1 -keyout '" +
                             key.string() + "' -out '" + cert.string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";
    {
        LocalServer server(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()));
        auto request = Http::Get(server.Url("/probe", "https"));
        Wait(request);
        EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();  // self-signed
        EXPECT_EQ(request->text(), "");

        // Same server and same certificate as the refused request above, so the setting alone
        // accounts for the different outcome.
        Settings::Set("gameDataServerCaFile", cert.string());
        auto trusted = Http::Get(server.Url("/probe", "https"));
        Wait(trusted);
        EXPECT_EQ(trusted->error(), "");
        EXPECT_EQ(trusted->text(), "ok");
        // The name is still checked: the certificate is for 127.0.0.1, not localhost.
        auto wrongName = Http::Get(server.Url("/probe", "https").replace(8, 9, "localhost"));
        Wait(wrongName);
        EXPECT_NE(wrongName->error().find("host name"), std::string::npos) << wrongName->error();
        // The setting outlives this test, so it is cleared to keep later tests from trusting this
        // certificate.
        Settings::Set("gameDataServerCaFile", nullptr);
    }
}

TEST_F(HttpTest, ARedirectIsNeverFollowedSoTheBodyGoesNowhereElse) {
    const TempFolder dir("rovaro-tls-redirect");
    const auto key = dir / "key.pem", cert = dir / "cert.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
                             "-days 1 -keyout '" +
                             key.string() + "' -out '" + cert.string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";
    // The certificate is trusted here so that the handshake succeeds and the request gets as far
    // as the redirect.
    Settings::Set("gameDataServerCaFile", cert.string());
    // The plain listener counts what reaches it; nothing may.
    std::atomic<int> plainHits{0};
    auto plainServer = std::make_unique<httplib::Server>();
    plainServer->Post(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++plainHits;
        res.set_content("got it", "text/plain");
    });
    plainServer->Get(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++plainHits;
        res.set_content("got it", "text/plain");
    });
    LocalServer plain(std::move(plainServer));
    auto tls = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    std::string target;
    // A 307 asks the client to repeat the same method and body at the new place, so following it
    // would hand over the posted password. The target is captured by reference and changed between
    // requests, while no handler is reading it.
    tls->Post("/moved", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 307;
        res.set_header("Location", target);
    });
    LocalServer secure(std::move(tls));
    // Three targets: plain http, https pointed at the plain port, and another path on the same TLS
    // server. The last shows that staying on the same host earns no exception; following it would
    // give 200 from /echo.
    for (const std::string& to :
         {plain.Url("/gamedata"), plain.Url("/gamedata").replace(0, 4, "https"), secure.Url("/echo", "https")}) {
        SCOPED_TRACE(to);
        target = to;
        auto request = Http::Post(secure.Url("/moved", "https"), R"({"name":"ada","password":"secret"})",
                                  "application/json");
        Wait(request);
        EXPECT_EQ(request->statusCode(), 307);
        EXPECT_EQ(request->error(), "redirect refused (307)");
    }
    EXPECT_EQ(plainHits.load(), 0);
    // And an https address is never answered over plain http.
    auto downgraded = Http::Get(plain.Url("/probe").replace(0, 4, "https"));
    // The TLS handshake meets a listener that speaks plain HTTP, so it fails before a request can
    // be parsed and the counter stays at zero.
    Wait(downgraded);
    EXPECT_TRUE(downgraded->hasError());
    EXPECT_EQ(plainHits.load(), 0);
    Settings::Set("gameDataServerCaFile", nullptr);
}

TEST_F(HttpTest, DeleteSendsItsBodyAndHeaders) {
    auto server = std::make_unique<httplib::Server>();
    // The answer joins the header and the body with a bar, so one comparison shows that both
    // arrived; a dropped body would leave nothing after the bar.
    server->Delete("/accounts/me", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Authorization") + "|" + req.body, "text/plain");
    });
    LocalServer local(std::move(server));
    auto request = Http::Delete(local.Url("/accounts/me"), R"({"password":"p"})", "application/json",
                                {{"Authorization", "Bearer t"}});
    Wait(request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), R"(Bearer t|{"password":"p"})");
}
