#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopRewardedVideo.h"
#include "platform/services/fakes/FakeServices.h"

TEST(ServicesInApp, TheHarnessBootsWithFakesAndEachFrameDeliversCallbacks) {
    GameHarness h;
    ASSERT_EQ(Services::fakes(), &h.services());
    h.services().ads.LoadAd("unit");
    EXPECT_FALSE(Services::Ads().IsLoaded());
    h.Step();
    EXPECT_TRUE(Services::Ads().IsLoaded());
}

TEST(ServicesInApp, TheAppBootsWithTheDesktopServices) {
    HarnessOptions options;
    options.desktopServices = true;
    GameHarness h(options);
    EXPECT_EQ(Services::fakes(), nullptr);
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
