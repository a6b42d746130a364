#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopRewardedVideo.h"
#include "fakes/FakeServices.h"

TEST(ServicesInApp, TheHarnessBootsWithFakesAndEachFrameDeliversCallbacks) {
    GameHarness h;
    ASSERT_EQ(FakeServices::installed(), &h.services());
    h.services().ads.LoadAd("unit");
    EXPECT_FALSE(Services::Ads().IsLoaded());
    h.Step();
    EXPECT_TRUE(Services::Ads().IsLoaded());
}

TEST(ServicesInApp, TheAppBootsWithTheDesktopServices) {
    HarnessOptions options;
    options.desktopServices = true;
    GameHarness h(options);
    EXPECT_EQ(FakeServices::installed(), nullptr);
    EXPECT_EQ(Services::Device().platform(), PlatformKind::Desktop);
    auto* ads = dynamic_cast<DesktopRewardedVideo*>(&Services::Ads());
    ASSERT_NE(ads, nullptr);
    ads->LoadAd("unit");
    // The start-up's own request, a frame later, takes the place of this one.
    h.RunFor(1.1);
    EXPECT_TRUE(ads->IsLoaded());
    Services::Analytics().LogEvent("rovaro_started");
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "analytics.jsonl"));
}
