#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakeServices.h"
#include "platform/services/desktop/DesktopRewardedVideo.h"
#include "platform/services/Services.h"
#include "platform/services/ServiceTestSupport.h"

using ::testing::ElementsAre;

namespace {

// Subscribes to all seven ad events and writes down their order.
struct AdEventLog {
    std::vector<std::string> events;
    std::vector<Subscription> subscriptions;

    explicit AdEventLog(IRewardedVideo& ads) {
        subscriptions.push_back(ads.OnAdLoaded.Subscribe([this] { events.push_back("loaded"); }));
        subscriptions.push_back(
            ads.OnAdFailedToLoad.Subscribe([this](const std::string& m) { events.push_back("failed: " + m); }));
        subscriptions.push_back(ads.OnAdOpening.Subscribe([this] { events.push_back("opening"); }));
        subscriptions.push_back(ads.OnAdStarted.Subscribe([this] { events.push_back("started"); }));
        subscriptions.push_back(ads.OnAdRewarded.Subscribe([this](const AdReward&) { events.push_back("rewarded"); }));
        subscriptions.push_back(ads.OnAdClosed.Subscribe([this] { events.push_back("closed"); }));
        subscriptions.push_back(ads.OnAdLeavingApplication.Subscribe([this] { events.push_back("left"); }));
    }
};

}  // namespace

using ServicesRegistry = ServiceTest;

TEST_F(ServicesRegistry, CallbacksRunOnTheFrameTheyAreDueInOrder) {
    std::vector<std::string> ran;
    Services::PostAfter(0.5, [&] { ran.push_back("late"); });
    Services::Post([&] { ran.push_back("first"); });
    Services::Post([&] {
        ran.push_back("second");
        Services::Post([&] { ran.push_back("posted while running"); });
    });
    EXPECT_TRUE(ran.empty());  // nothing runs outside the main loop's turn
    Frame();
    EXPECT_THAT(ran, ElementsAre("first", "second"));
    Frame();
    EXPECT_THAT(ran, ElementsAre("first", "second", "posted while running"));
    RunFor(0.45);
    EXPECT_EQ(ran.size(), 3u);
    RunFor(0.05);
    EXPECT_EQ(ran.back(), "late");
}

TEST_F(ServicesRegistry, ResetDropsPendingCallbacksAlsoMidRun) {
    int ran = 0;
    Services::Post([&] {
        ++ran;
        Services::Reset();  // the services the next callback refers to are gone
    });
    Services::Post([&] { ++ran; });
    Frame();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Services::pendingCallbacks(), 0);
}

TEST_F(ServicesRegistry, SubscriptionEndsWithItsOwner) {
    auto& fakes = FakeServices::Install();
    int calls = 0;
    {
        Subscription s = fakes.ads.OnAdLoaded.Subscribe([&] { ++calls; });
        fakes.ads.TriggerLoaded();
        Frame();
        EXPECT_EQ(calls, 1);
    }
    fakes.ads.TriggerLoaded();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fakes.ads.OnAdLoaded.handlerCount(), 0);
}

TEST_F(ServicesRegistry, DesktopInstallKeepsInstalledFakesAndUseBeforeInstallFallsBackToFakes) {
    FakeServices& fakes = FakeServices::Install();
    Services::InstallDesktop();  // what App::Boot does in a test that installed fakes first
    EXPECT_EQ(&Services::Ads(), &fakes.ads);
    Services::Reset();
    Services::InstallDesktop();
    EXPECT_EQ(FakeServices::installed(), nullptr);
    EXPECT_NE(dynamic_cast<DesktopRewardedVideo*>(&Services::Ads()), nullptr);
    Services::Reset();
    Services::Analytics().LogEvent("early");
    EXPECT_TRUE(Debug::HasCaptured("Services used before", true));
    ASSERT_NE(FakeServices::installed(), nullptr);
    EXPECT_EQ(FakeServices::installed()->analytics.Count("early"), 1);
}

using FakeServicesScripting = ServiceTest;

TEST_F(FakeServicesScripting, RewardedVideoLoadsShowsAndPlaysScriptedEvents) {
    auto& ads = FakeServices::Install().ads;
    AdEventLog log(ads);
    ads.Initialize("app");
    EXPECT_FALSE(ads.Show());  // nothing loaded: refused, no event
    ads.LoadAd("unit");
    EXPECT_FALSE(ads.IsLoaded());  // answers on a later frame, never inside the call
    Frame();
    EXPECT_TRUE(ads.IsLoaded());
    EXPECT_TRUE(ads.Show());
    EXPECT_FALSE(ads.IsLoaded());
    ads.WatchToEnd();
    ads.TriggerLeftApplication();
    Frame();
    EXPECT_THAT(log.events, ElementsAre("loaded", "opening", "started", "rewarded", "closed", "left"));
    EXPECT_THAT(ads.calls(), ElementsAre("Initialize app", "Show", "LoadAd unit", "Show"));
    EXPECT_EQ(ads.showCount(), 1);
    EXPECT_FALSE(ads.isShowing());
}

TEST_F(FakeServicesScripting, RewardedVideoFailuresAndHeldLoads) {
    auto& ads = FakeServices::Install().ads;
    AdEventLog log(ads);
    ads.SetLoadResult(false, "Network error");
    ads.LoadAd("unit");
    Frame();
    EXPECT_FALSE(ads.IsLoaded());
    ads.HoldLoads(true);
    ads.LoadAd("unit");
    Frame();
    EXPECT_EQ(ads.heldLoads(), 1);
    ads.CompleteLoad();
    Frame();
    EXPECT_THAT(log.events, ElementsAre("failed: Network error", "loaded"));
    EXPECT_EQ(ads.loadCount(), 2);
}

TEST_F(FakeServicesScripting, SocialSignInAnswersAsScripted) {
    auto& social = FakeServices::Install().social;
    std::vector<bool> answers;
    auto remember = [&](bool ok) { answers.push_back(ok); };

    social.SetSignInResult(false);
    social.Authenticate(remember);
    Frame();
    EXPECT_FALSE(social.isAuthenticated());
    EXPECT_EQ(social.userId(), "");

    social.SetSignInResult(std::nullopt);
    social.SetAccount("g123", "Agnes");
    social.Authenticate(remember);
    RunFor(1);
    EXPECT_EQ(social.heldCount(), 1);
    social.CompleteSignIn(true);
    Frame();
    EXPECT_THAT(answers, ElementsAre(false, true));
    EXPECT_TRUE(social.isAuthenticated());
    EXPECT_EQ(social.userId(), "g123");
    EXPECT_EQ(social.userName(), "Agnes");
    EXPECT_THAT(social.calls(), ElementsAre("Authenticate", "Authenticate"));
}

TEST_F(FakeServicesScripting, RecordsWhatTheGameAsked) {
    auto& f = FakeServices::Install();
    Services::Analytics().LogEvent("GameOver", {{"Country_Index", 2}, {"Country_Name", "Egypt"}, {"MaxTier", 9}});
    Services::Haptics().Prepare();
    Services::Haptics().Impact(HapticImpact::Heavy);
    Services::StatusBar().SetVisible(true);
    Services::StatusBar().SetBarStyle(1);
    Services::StoreReview().RequestReview();
    Services::Share().ShareImage("", "", "/data/France_ScreenShot.png");
    EXPECT_TRUE(Services::Device().OpenURL("mailto:help@example.com?subject=Rovaro%202019"));
    EXPECT_FALSE(Services::Device().OpenURL("file:///etc/passwd"));

    const auto* event = f.analytics.Last("GameOver");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::get<std::int64_t>(*event->Find("Country_Index")), 2);
    EXPECT_EQ(std::get<std::string>(*event->Find("Country_Name")), "Egypt");
    EXPECT_EQ(event->Find("Missing"), nullptr);
    EXPECT_EQ(f.haptics.prepareCount(), 1);
    EXPECT_THAT(f.haptics.impacts(), ElementsAre(HapticImpact::Heavy));
    EXPECT_THAT(f.statusBar.calls(), ElementsAre("SetVisible 1", "SetBarStyle 1"));
    EXPECT_EQ(f.storeReview.requestCount(), 1);
    ASSERT_EQ(f.share.shares().size(), 1u);
    EXPECT_EQ(f.share.shares()[0].filePath, "/data/France_ScreenShot.png");
    EXPECT_THAT(f.device.openedUrls(), ElementsAre("mailto:help@example.com?subject=Rovaro%202019"));
    EXPECT_THAT(f.device.refusedUrls(), ElementsAre("file:///etc/passwd"));
}

TEST_F(FakeServicesScripting, PushTokenAndMessagesReachSubscribersNextFrame) {
    auto& push = FakeServices::Install().push;
    std::vector<std::string> got;
    auto a = push.OnTokenReceived.Subscribe([&](const std::string& t) { got.push_back("token " + t); });
    auto b = push.OnMessageReceived.Subscribe([&](const PushMessage& m) { got.push_back("from " + m.from); });
    push.DeliverToken("tok");
    push.DeliverMessage({"sender", "id1", {{"k", "v"}}});
    EXPECT_TRUE(got.empty());
    Frame();
    EXPECT_THAT(got, ElementsAre("token tok", "from sender"));
}
