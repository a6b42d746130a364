#pragma once
// The installed test fakes, one reference per service, as Services::InstallFakes returns them.
// Valid until Services::Reset or the next install.

#include "platform/services/fakes/FakeAnalytics.h"
#include "platform/services/fakes/FakeDevice.h"
#include "platform/services/fakes/FakeHaptics.h"
#include "platform/services/fakes/FakePushMessages.h"
#include "platform/services/fakes/FakeRewardedVideo.h"
#include "platform/services/fakes/FakeShare.h"
#include "platform/services/fakes/FakeSocialAccount.h"
#include "platform/services/fakes/FakeStatusBar.h"
#include "platform/services/fakes/FakeStoreReview.h"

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
};
