// The desktop's set of services (and a phone build's, with its own share sheet). The browser makes
// its own set in web/.
#ifndef __EMSCRIPTEN__

#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopAnalytics.h"
#include "platform/services/desktop/DesktopDevice.h"
#include "platform/services/desktop/DesktopHaptics.h"
#include "platform/services/desktop/DesktopPushMessages.h"
#include "platform/services/desktop/DesktopRewardedVideo.h"
#include "platform/services/desktop/DesktopShare.h"
#include "platform/services/desktop/DesktopSocialAccount.h"
#include "platform/services/desktop/DesktopStatusBar.h"
#include "platform/services/desktop/DesktopStoreReview.h"
#if defined(__ANDROID__)
#include "platform/services/android/AndroidShare.h"
#endif

ServiceSet Services::PlatformSet() {
    ServiceSet set;
    set.social = std::make_unique<DesktopSocialAccount>();
    set.haptics = std::make_unique<DesktopHaptics>();
    set.device = std::make_unique<DesktopDevice>();
#if defined(__ANDROID__)
    set.share = std::make_unique<AndroidShare>();
#else
    set.share = std::make_unique<DesktopShare>();
#endif
    set.ads = std::make_unique<DesktopRewardedVideo>();
    set.analytics = std::make_unique<DesktopAnalytics>();
    set.push = std::make_unique<DesktopPushMessages>();
    set.statusBar = std::make_unique<DesktopStatusBar>();
    set.storeReview = std::make_unique<DesktopStoreReview>();
    return set;
}

#endif
