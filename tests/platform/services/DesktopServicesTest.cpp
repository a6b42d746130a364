#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/AppVersion.h"
#include "platform/services/ProcessLauncher.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/services/StoredId.h"
#include "platform/services/SystemLanguage.h"
#include "platform/services/UrlPolicy.h"
#include "platform/services/desktop/AccountSession.h"
#include "platform/services/desktop/DesktopAnalytics.h"
#include "platform/services/desktop/DesktopDevice.h"
#include "platform/services/desktop/DesktopPushMessages.h"
#include "platform/services/desktop/DesktopRewardedVideo.h"

using ::testing::ElementsAre;

namespace {

std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class DesktopServices : public ServiceTest {
protected:
    // Cleared on both sides: a test that booted the app before this one left the game's own
    // settings (a 15 s video) in place, and the video tests count on the stand-in's defaults.
    void SetUp() override {
        ServiceTest::SetUp();
        ClearVideoSettings();
    }
    void TearDown() override {
        ClearVideoSettings();
        ServiceTest::TearDown();
    }
    static void ClearVideoSettings() {
        for (const char* key : {"desktopAdLoadSeconds", "desktopAdVideoSeconds", "desktopAdFailsToLoad"})
            Settings::Set(key, nullptr);
    }
};

}  // namespace

TEST_F(DesktopServices, AnalyticsAppendsOneJsonLinePerEvent) {
    DesktopAnalytics analytics;
    analytics.LogEvent("rovaro_started");
    RunFor(1.5);
    analytics.LogEvent("GoToWiki", {{"Country_Index", 2}, {"Country_Name", "Egypt \"Giza\""}, {"Ratio", 0.5}});
    // A name with broken UTF-8 still gives a readable line.
    analytics.LogEvent("bad\xff");

    EXPECT_EQ(analytics.file(), dataDir() / "analytics.jsonl");
    auto lines = ReadJsonLines(dataDir() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "rovaro_started");
    EXPECT_TRUE(lines[0]["params"].is_object() && lines[0]["params"].empty());
    EXPECT_DOUBLE_EQ(lines[0]["gameTime"].get<double>(), 0.0);
    EXPECT_EQ(lines[1]["event"], "GoToWiki");
    EXPECT_EQ(lines[1]["params"]["Country_Index"], 2);
    EXPECT_TRUE(lines[1]["params"]["Country_Index"].is_number_integer());
    EXPECT_EQ(lines[1]["params"]["Country_Name"], "Egypt \"Giza\"");
    EXPECT_DOUBLE_EQ(lines[1]["params"]["Ratio"].get<double>(), 0.5);
    EXPECT_NEAR(lines[1]["gameTime"].get<double>(), 1.5, 1e-6);
    const std::string wall = lines[1]["wallTime"];
    EXPECT_EQ(wall.size(), 24u);  // 2026-12-23T10:25:13.123Z
    EXPECT_EQ(wall.back(), 'Z');

    // A second run appends to the same file.
    DesktopAnalytics again;
    again.LogEvent("rovaro_started");
    EXPECT_EQ(ReadJsonLines(dataDir() / "analytics.jsonl").size(), 4u);
}

TEST_F(DesktopServices, DeviceIdIsKeptAcrossRunsAndADamagedFileIsReplaced) {
    std::string first = DesktopDevice().deviceUniqueIdentifier();
    EXPECT_TRUE(StoredId::IsWellFormed(first)) << first;
    EXPECT_EQ(DesktopDevice().deviceUniqueIdentifier(), first);

    std::ofstream(dataDir() / "device_id") << "not an id";
    std::string replaced = DesktopDevice().deviceUniqueIdentifier();
    EXPECT_TRUE(StoredId::IsWellFormed(replaced));
    EXPECT_NE(replaced, first);
    EXPECT_TRUE(Debug::HasCaptured("is damaged", true));
    EXPECT_EQ(DesktopDevice().deviceUniqueIdentifier(), replaced);
}

TEST_F(DesktopServices, DeviceDescribesTheDesktop) {
    DesktopDevice device;
    EXPECT_FALSE(device.deviceModel().empty());
    EXPECT_NE(device.operatingSystem().find("Linux"), std::string::npos) << device.operatingSystem();
    EXPECT_FALSE(device.deviceName().empty());
    EXPECT_EQ(device.platform(), PlatformKind::Desktop);
    EXPECT_EQ(device.appVersion(), kAppVersion);
}

TEST(UrlPolicy, OnlyWebPagesAndMailAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://en.wikipedia.org/wiki/Big_Ben", true},
        {"HTTP://example.com", true},
        {"mailto:support@example.com?subject=Rovaro%202019&body=%0A", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/a", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"mailto:", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlPolicy::IsOpenable(c.url), c.openable) << c.url;
}

TEST_F(DesktopServices, AKeptSessionIsReadOnlyFromASmallFileOfItsOwnShape) {
    const std::string valid = R"({"id":"7","name":"ada.l","token":"abc"})";
    struct Case {
        const char* what;
        std::string text;  // empty: a folder in the file's place
        bool kept;
    };
    const Case cases[] = {
        {"its own file", valid, true},
        {"a folder", "", false},
        {"not JSON", "{\"id\":", false},
        {"no token", R"({"id":"7","name":"ada.l"})", false},
        {"grown past any session", valid + std::string(100000, ' '), false},
    };
    const auto file = AccountSession::File();
    for (const auto& c : cases) {
        std::filesystem::remove_all(file);
        if (c.text.empty())
            std::filesystem::create_directories(file);
        else
            std::ofstream(file) << c.text;
        const auto session = AccountSession::Read();
        EXPECT_EQ(session.has_value(), c.kept) << c.what;
        if (session) {
            EXPECT_EQ(session->token, "abc");
        }
    }
    std::filesystem::remove_all(file);
}

TEST_F(DesktopServices, OpenUrlRefusesOtherSchemesWithALogLine) {
    DesktopDevice device;  // headless: an accepted address is logged, not opened
    EXPECT_TRUE(device.OpenURL("https://example.com/terms"));
    EXPECT_TRUE(Debug::HasCaptured("OpenURL (headless, not opened): https://example.com/terms"));
    EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(Debug::HasCaptured("OpenURL refused 'file:///etc/passwd'", true));
    EXPECT_EQ(ProcessLauncher::runningCount(), 0);
}

TEST(ProcessLauncher, StartsWithoutAShellAndReapsTheChild) {
    Debug::SetConsoleEnabled(false);
    // A shell would expand this; the program gets it as one literal argument.
    const TempFolder dir("rovaro-launch");
    const auto marker = dir / "should-not-exist";
    ASSERT_TRUE(ProcessLauncher::Launch({"true", "$(touch '" + marker.string() + "')"}));
    for (int i = 0; i < 500 && ProcessLauncher::runningCount() > 0; ++i) {
        ::usleep(2000);
        ProcessLauncher::ReapFinished();
    }
    EXPECT_EQ(ProcessLauncher::runningCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_FALSE(ProcessLauncher::Launch({"rovaro-no-such-program"}));
    Debug::SetConsoleEnabled(true);
}

TEST(ProcessLauncher, AHelperThatFindsNoProgramIsLogged) {
    Debug::SetConsoleEnabled(false);
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    // What xdg-open does on a desktop with no browser or mail program: it starts, then exits 3.
    ASSERT_TRUE(ProcessLauncher::Launch({"sh", "-c", "exit 3"}));
    ASSERT_TRUE(ProcessLauncher::Launch({"true"}));
    for (int i = 0; i < 500 && ProcessLauncher::runningCount() > 0; ++i) {
        ::usleep(2000);
        ProcessLauncher::ReapFinished();
    }
    EXPECT_EQ(ProcessLauncher::runningCount(), 0);
    EXPECT_TRUE(Debug::HasCaptured("ProcessLauncher: sh found no program for the address (exit 3)"));
    int lines = 0;
    for (const auto& line : Debug::Captured()) lines += line.text.starts_with("ProcessLauncher:");
    EXPECT_EQ(lines, 1);  // the helper that succeeded says nothing
    Debug::SetCapture(false);
    Debug::SetConsoleEnabled(true);
}

TEST(SystemLanguage, FromLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German},
        {"en_US", SystemLanguage::English},
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"fr_CA@euro", SystemLanguage::French},
        {"es", SystemLanguage::Spanish},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"nb_NO", SystemLanguage::Norwegian},
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(static_cast<int>(SystemLanguage::German), 15);
    EXPECT_EQ(SystemLanguageFromNumber(-1), SystemLanguage::Unknown);
    EXPECT_EQ(SystemLanguageFromNumber(23), SystemLanguage::Korean);
}

TEST_F(DesktopServices, SystemLanguageFollowsLcAllBeforeLang) {
    const char* oldAll = std::getenv("LC_ALL");
    const char* oldMessages = std::getenv("LC_MESSAGES");
    const char* oldLang = std::getenv("LANG");
    std::string keepAll = oldAll ? oldAll : "", keepMessages = oldMessages ? oldMessages : "",
                keepLang = oldLang ? oldLang : "";
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(DesktopDevice().systemLanguage(), SystemLanguage::Japanese);
    ::unsetenv("LC_ALL");
    EXPECT_EQ(DesktopDevice().systemLanguage(), SystemLanguage::German);
    auto restore = [](const char* name, const char* old, const std::string& value) {
        if (old) ::setenv(name, value.c_str(), 1); else ::unsetenv(name);
    };
    restore("LC_ALL", oldAll, keepAll);
    restore("LC_MESSAGES", oldMessages, keepMessages);
    restore("LANG", oldLang, keepLang);
}

TEST_F(DesktopServices, RewardedVideoPlaysTheStandInInOrder) {
    DesktopRewardedVideo ads;
    std::vector<std::string> events;
    std::vector<Subscription> subs;
    subs.push_back(ads.OnAdLoaded.Subscribe([&] { events.push_back("loaded"); }));
    subs.push_back(ads.OnAdFailedToLoad.Subscribe([&](const std::string& m) { events.push_back("failed " + m); }));
    subs.push_back(ads.OnAdOpening.Subscribe([&] { events.push_back("opening"); }));
    subs.push_back(ads.OnAdStarted.Subscribe([&] { events.push_back("started"); }));
    subs.push_back(ads.OnAdRewarded.Subscribe([&](const AdReward&) { events.push_back("rewarded"); }));
    subs.push_back(ads.OnAdClosed.Subscribe([&] {
        events.push_back("closed");
        ads.LoadAd("unit");  // as the game asks for the next video from its close handler
    }));

    ads.Initialize("app");
    EXPECT_FALSE(ads.Show());
    ads.LoadAd("unit");
    RunFor(0.9);
    EXPECT_FALSE(ads.IsLoaded());
    RunFor(0.1);
    ASSERT_TRUE(ads.IsLoaded());
    EXPECT_THAT(events, ElementsAre("loaded"));

    ASSERT_TRUE(ads.Show());
    EXPECT_FALSE(ads.IsLoaded());
    Frame();
    EXPECT_THAT(events, ElementsAre("loaded", "opening", "started"));
    RunFor(2);
    auto playing = ads.playback();
    EXPECT_TRUE(playing.showing);
    EXPECT_DOUBLE_EQ(playing.duration, 5);
    EXPECT_NEAR(playing.secondsLeft, 5 - 2 - 1.0 / 60, 1e-6);
    RunFor(3);
    EXPECT_THAT(events, ElementsAre("loaded", "opening", "started", "rewarded", "closed"));
    EXPECT_FALSE(ads.playback().showing);
    EXPECT_EQ(ads.state(), DesktopRewardedVideo::State::Loading);

    // Closed early: no reward, and the countdown's end does nothing later.
    RunFor(1);
    ASSERT_TRUE(ads.Show());
    RunFor(1);
    ads.CloseEarly();
    RunFor(6);
    EXPECT_THAT(events, ElementsAre("loaded", "opening", "started", "rewarded", "closed", "loaded", "opening",
                                    "started", "closed", "loaded"));
}

TEST_F(DesktopServices, RewardedVideoLoadFailureFromTheSetting) {
    Settings::Set("desktopAdFailsToLoad", true);
    Settings::Set("desktopAdLoadSeconds", 0.2);
    DesktopRewardedVideo ads;
    std::string failure;
    auto sub = ads.OnAdFailedToLoad.Subscribe([&](const std::string& m) { failure = m; });
    ads.LoadAd("unit");
    RunFor(0.2);
    EXPECT_EQ(failure, "No fill");
    EXPECT_FALSE(ads.IsLoaded());
    EXPECT_FALSE(ads.Show());
}

TEST_F(DesktopServices, PushTokenWaitsForTheFirstSubscriberAndIsKept) {
    std::string token;
    {
        DesktopPushMessages push;
        RunFor(0.5);  // nobody listens yet: the token is held
        auto sub = push.OnTokenReceived.Subscribe([&](const std::string& t) { token = t; });
        EXPECT_EQ(token, "");
        Frame();
        EXPECT_EQ(token, push.token());
        EXPECT_TRUE(StoredId::IsWellFormed(token));
    }
    DesktopPushMessages again;
    EXPECT_EQ(again.token(), token);
}
