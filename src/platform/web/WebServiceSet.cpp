// The page's set of services: the browser's own account, device, haptics and share; the rest work
// in a page as they do on the desktop.
#include "platform/services/Services.h"
#include "platform/services/desktop/DesktopAnalytics.h"
#include "platform/services/desktop/DesktopPushMessages.h"
#include "platform/services/desktop/DesktopRewardedVideo.h"
#include "platform/services/desktop/DesktopStatusBar.h"
#include "platform/services/desktop/DesktopStoreReview.h"
#include "platform/web/WebServices.h"

ServiceSet Services::PlatformSet() {
    ServiceSet set;
    set.social = std::make_unique<WebSocialAccount>();
    set.haptics = std::make_unique<WebHaptics>();
    set.device = std::make_unique<WebDevice>();
    set.share = std::make_unique<WebShare>();
    set.ads = std::make_unique<DesktopRewardedVideo>();
    set.analytics = std::make_unique<DesktopAnalytics>();
    set.push = std::make_unique<DesktopPushMessages>();
    set.statusBar = std::make_unique<DesktopStatusBar>();
    set.storeReview = std::make_unique<DesktopStoreReview>();
    return set;
}
