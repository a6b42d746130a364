#pragma once
// The test fakes of every service, installed in Services as a kept set (the app's boot leaves
// them), one reference per service. Valid until Services::Reset or the next install. Linked into
// the tests and benchmarks only.

#include "fakes/FakeAnalytics.h"
#include "fakes/FakeDevice.h"
#include "fakes/FakeHaptics.h"
#include "fakes/FakePushMessages.h"
#include "fakes/FakeRewardedVideo.h"
#include "fakes/FakeShare.h"
#include "fakes/FakeSocialAccount.h"
#include "fakes/FakeStatusBar.h"
#include "fakes/FakeStoreReview.h"

struct FakeServices {
    FakeSocialAccount& social;
    FakeRewardedVideo& ads;
    FakeAnalytics& analytics;
    FakePushMessages& push;
    FakeHaptics& haptics;
    FakeStatusBar& statusBar;
    FakeStoreReview& storeReview;
    FakeDevice& device;
    FakeShare& share;

    // Fresh fakes for every service; they also answer a service asked for before any install.
    static FakeServices& Install();
    // The installed fakes, or null when another set (or none) is installed.
    static FakeServices* installed();
};
