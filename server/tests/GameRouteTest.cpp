// The diagnostic game route's own reading of a request: the form field, the auth cookie, and the
// answers of authorize and test, without a socket.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameServer.h"

using namespace rovaro::server;

namespace {

TEST(GameRoute, ReadsTheRequestFieldOfAForm) {
    struct Case {
        const char* body;
        std::optional<std::string> field;
    };
    const Case cases[] = {
        {"request=%7B%22api%22%3A%22test%22%7D", R"({"api":"test"})"},
        {"a=1&request=x+y%20z&b=2", "x y z"},
        {"req%75est=1", "1"},          // the name is decoded too
        {"request", ""},               // a name alone is an empty value
        {"requests=1&request=2", "2"},  // only the whole name matches
        {"request=%4", std::nullopt},   // broken escapes are no field
        {"request=%zz", std::nullopt},
        {"", std::nullopt},
        {"&&&", std::nullopt},
        {"other=1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(game::FormField(c.body, "request"), c.field) << c.body;
}

TEST(GameRoute, FindsTheAuthCookieAmongOthers) {
    struct Case {
        const char* header;
        const char* value;
    };
    const Case cases[] = {
        {"auth=abc", "abc"},
        {"theme=dark; auth=abc; lang=en", "abc"},
        {"authx=1; auth=2", "2"},
        {"xauth=1", ""},
        {"", ""},
        {";;; ;", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(game::AuthCookie(c.header), c.value) << c.header;
}

nlohmann::json Body(const GameServer::Answer& answer) { return nlohmann::json::parse(answer.body); }

std::string Form(const std::string& json) { return "request=" + json; }  // no escapes needed below

TEST(GameRoute, TestAnswersZeroOnlyWithALiveCookieFromAuthorize) {
    GameServer server;
    const auto now = GameServer::Clock::now();
    const auto signedIn = server.Handle(Form(R"({"api":"authorize","unique_id":"device-1"})"), "", now);
    ASSERT_EQ(Body(signedIn)["code"], 0);
    EXPECT_EQ(Body(signedIn)["data"]["unique_id"], "device-1");
    ASSERT_TRUE(signedIn.setCookie.starts_with("auth="));
    const std::string cookie = signedIn.setCookie.substr(0, signedIn.setCookie.find(';'));
    EXPECT_NE(signedIn.setCookie.find("HttpOnly; Secure"), std::string::npos);

    const std::string test = Form(R"({"api":"test"})");
    EXPECT_EQ(Body(server.Handle(test, "lang=en; " + cookie, now))["code"], 0);
    EXPECT_EQ(Body(server.Handle(test, "", now))["code"], game::kNotAuthorized);
    EXPECT_EQ(Body(server.Handle(test, "auth=forged", now))["code"], game::kNotAuthorized);
    EXPECT_EQ(Body(server.Handle(test, cookie, now + GameServer::kCookieLife + std::chrono::seconds(1)))["code"],
              game::kNotAuthorized)
        << "a cookie past its life is no sign-in";
}

TEST(GameRoute, AtItsCapTheOldestSignInIsForgotten) {
    GameServer server;
    const auto start = GameServer::Clock::now();
    const std::string authorize = Form(R"({"api":"authorize","unique_id":"d"})");
    auto cookieAt = [&](std::size_t i) {
        const auto answer = server.Handle(authorize, "", start + std::chrono::microseconds(i));
        return answer.setCookie.substr(0, answer.setCookie.find(';'));
    };
    const std::string oldest = cookieAt(0), second = cookieAt(1);
    for (std::size_t i = 2; i < GameServer::kMaxSessions; ++i) cookieAt(i);
    const std::string newest = cookieAt(GameServer::kMaxSessions);
    const std::string test = Form(R"({"api":"test"})");
    const auto now = start + std::chrono::seconds(1);
    EXPECT_EQ(Body(server.Handle(test, oldest, now))["code"], game::kNotAuthorized);
    EXPECT_EQ(Body(server.Handle(test, second, now))["code"], 0);
    EXPECT_EQ(Body(server.Handle(test, newest, now))["code"], 0);
}

TEST(GameRoute, MalformedRequestsAreAnsweredNotThrown) {
    GameServer server;
    const auto now = GameServer::Clock::now();
    struct Case {
        std::string body;
        int code;
        bool badRequest;  // HTTP 400 rather than an answer with a code
    };
    const Case cases[] = {
        {"", game::kBadRequest, true},
        {"request=not-json", game::kBadRequest, true},
        {Form("[1,2]"), game::kBadRequest, true},
        {Form(R"({"api":7})"), game::kBadRequest, true},
        {Form(R"({"api":"nothing"})"), game::kUnknownApi, false},
        {Form(R"({"api":"authorize"})"), game::kBadRequest, false},
        {Form(R"({"api":"authorize","unique_id":""})"), game::kBadRequest, false},
        {Form(R"({"api":"authorize","unique_id":")" + std::string(257, 'x') + "\"}"), game::kBadRequest, false},
    };
    for (const auto& c : cases) {
        const auto answer = server.Handle(c.body, "", now);
        EXPECT_EQ(Body(answer)["code"], c.code) << c.body.substr(0, 60);
        EXPECT_EQ(answer.status == http::status::bad_request, c.badRequest) << c.body.substr(0, 60);
        EXPECT_TRUE(answer.setCookie.empty()) << c.body.substr(0, 60);
    }
}

}  // namespace
