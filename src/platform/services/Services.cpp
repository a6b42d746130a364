#include "platform/services/Services.h"

#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/Time.h"
#include "platform/services/CallbackQueue.h"
#include "platform/services/ProcessLauncher.h"
#include "platform/services/desktop/DesktopAnalytics.h"
#include "platform/services/desktop/DesktopDevice.h"
#include "platform/services/desktop/DesktopHaptics.h"
#include "platform/services/desktop/DesktopPushMessages.h"
#include "platform/services/desktop/DesktopRewardedVideo.h"
#include "platform/services/android/AndroidShare.h"
#include "platform/services/desktop/DesktopShare.h"
#include "platform/services/desktop/DesktopSocialAccount.h"
#include "platform/services/desktop/DesktopStatusBar.h"
#include "platform/services/desktop/DesktopStoreReview.h"
#include "platform/services/fakes/FakeServices.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebServices.h"
#endif

namespace {

struct Registry {
    CallbackQueue queue;
    std::unique_ptr<ISocialAccount> social;
    std::unique_ptr<IRewardedVideo> ads;
    std::unique_ptr<IAnalytics> analytics;
    std::unique_ptr<IPushMessages> push;
    std::unique_ptr<IHaptics> haptics;
    std::unique_ptr<IStatusBar> statusBar;
    std::unique_ptr<IStoreReview> storeReview;
    std::unique_ptr<IDevice> device;
    std::unique_ptr<IShare> share;
    std::unique_ptr<FakeServices> fakes;

    void Clear() {
        // Queued callbacks point into the services: they go first.
        queue.Clear();
        social.reset();
        ads.reset();
        analytics.reset();
        push.reset();
        haptics.reset();
        statusBar.reset();
        storeReview.reset();
        device.reset();
        share.reset();
        fakes.reset();
    }
};

Registry& R() {
    static Registry registry;
    return registry;
}

template <class T>
T& Get(std::unique_ptr<T>& slot) {
    if (!slot) {
        // A programming error (a test that forgot to install); fakes touch no files and start no
        // programs, so they are the safe stand-in.
        Debug::LogError("Services used before InstallDesktop or InstallFakes; installing the fakes");
        Services::InstallFakes();
    }
    return *slot;
}

}  // namespace

ISocialAccount& Services::Social() { return Get(R().social); }
IRewardedVideo& Services::Ads() { return Get(R().ads); }
IAnalytics& Services::Analytics() { return Get(R().analytics); }
IPushMessages& Services::Push() { return Get(R().push); }
IHaptics& Services::Haptics() { return Get(R().haptics); }
IStatusBar& Services::StatusBar() { return Get(R().statusBar); }
IStoreReview& Services::StoreReview() { return Get(R().storeReview); }
IDevice& Services::Device() { return Get(R().device); }
IShare& Services::Share() { return Get(R().share); }

void Services::InstallDesktop() {
    auto& r = R();
    if (r.fakes) return;
    r.Clear();
#ifdef __EMSCRIPTEN__
    // The browser's own account, device, haptics and share; the rest work in a page as they are.
    r.social = std::make_unique<WebSocialAccount>();
    r.haptics = std::make_unique<WebHaptics>();
    r.device = std::make_unique<WebDevice>();
    r.share = std::make_unique<WebShare>();
#else
    r.social = std::make_unique<DesktopSocialAccount>();
    r.haptics = std::make_unique<DesktopHaptics>();
    r.device = std::make_unique<DesktopDevice>();
#if defined(__ANDROID__)
    r.share = std::make_unique<AndroidShare>();
#else
    r.share = std::make_unique<DesktopShare>();
#endif
#endif
    r.ads = std::make_unique<DesktopRewardedVideo>();
    r.analytics = std::make_unique<DesktopAnalytics>();
    r.push = std::make_unique<DesktopPushMessages>();
    r.statusBar = std::make_unique<DesktopStatusBar>();
    r.storeReview = std::make_unique<DesktopStoreReview>();
}

FakeServices& Services::InstallFakes() {
    auto& r = R();
    r.Clear();
    auto social = std::make_unique<FakeSocialAccount>();
    auto ads = std::make_unique<FakeRewardedVideo>();
    auto analytics = std::make_unique<FakeAnalytics>();
    auto push = std::make_unique<FakePushMessages>();
    auto haptics = std::make_unique<FakeHaptics>();
    auto statusBar = std::make_unique<FakeStatusBar>();
    auto storeReview = std::make_unique<FakeStoreReview>();
    auto device = std::make_unique<FakeDevice>();
    auto share = std::make_unique<FakeShare>();
    r.fakes = std::make_unique<FakeServices>(FakeServices{*social, *ads, *analytics, *push, *haptics, *statusBar,
                                                          *storeReview, *device, *share});
    r.social = std::move(social);
    r.ads = std::move(ads);
    r.analytics = std::move(analytics);
    r.push = std::move(push);
    r.haptics = std::move(haptics);
    r.statusBar = std::move(statusBar);
    r.storeReview = std::move(storeReview);
    r.device = std::move(device);
    r.share = std::move(share);
    return *r.fakes;
}

FakeServices* Services::fakes() { return R().fakes.get(); }

void Services::Reset() {
    R().Clear();
    Http::CancelAll();
}

bool Services::isInstalled() { return R().social != nullptr; }

void Services::Update() {
    Http::Poll();
    ProcessLauncher::ReapFinished();
    R().queue.RunDue(Time::time());
}

void Services::Post(std::function<void()> work) { R().queue.Post(std::move(work)); }

void Services::PostAfter(double seconds, std::function<void()> work) {
    R().queue.PostAt(Time::time() + seconds, std::move(work));
}

int Services::pendingCallbacks() { return R().queue.pendingCount(); }
