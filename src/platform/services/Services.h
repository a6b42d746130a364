#pragma once
// The registry of the platform services: one instance of each, reached by reference from anywhere
// on the game thread. App::Boot installs the platform's implementations; a test installs its own set
// before booting (kept: the boot then leaves it) and resets at its end. Services::Update, called once
// per frame by the main loop, polls web requests and delivers every service callback on the game
// thread.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/services/IAnalytics.h"
#include "platform/services/IDevice.h"
#include "platform/services/IHaptics.h"
#include "platform/services/IPushMessages.h"
#include "platform/services/IRewardedVideo.h"
#include "platform/services/IShare.h"
#include "platform/services/ISocialAccount.h"
#include "platform/services/IStatusBar.h"
#include "platform/services/IStoreReview.h"

// One implementation of each service, every member filled.
struct ServiceSet {
    std::unique_ptr<ISocialAccount> social;
    std::unique_ptr<IRewardedVideo> ads;
    std::unique_ptr<IAnalytics> analytics;
    std::unique_ptr<IPushMessages> push;
    std::unique_ptr<IHaptics> haptics;
    std::unique_ptr<IStatusBar> statusBar;
    std::unique_ptr<IStoreReview> storeReview;
    std::unique_ptr<IDevice> device;
    std::unique_ptr<IShare> share;
};

class Services {
public:
    static ISocialAccount& Social();
    static IRewardedVideo& Ads();
    static IAnalytics& Analytics();
    static IPushMessages& Push();
    static IHaptics& Haptics();
    static IStatusBar& StatusBar();
    static IStoreReview& StoreReview();
    static IDevice& Device();
    static IShare& Share();

    // Replaces every service with `set`. A kept set stays when the platform installs its own: the
    // test that installed it owns the run.
    static void Install(ServiceSet set, bool kept = false);
    // Installs the platform's set, PlatformSet(); nothing when a kept set is installed.
    static void InstallDesktop();
    // The platform's implementations (desktop, or the page's in a browser), fresh, reading the
    // settings and the data folder now. Made by the platform's folder, which this one does not see.
    static ServiceSet PlatformSet();
    // Bumped by every install and reset: an installer tells by it whether its set is still the one.
    static uint64_t generation();
    // What runs when a service is asked for before any install (a programming error): the given
    // installer, else the platform's implementations.
    static void SetFallback(std::function<void()> install);
    // Drops every service, pending callback and web request.
    static void Reset();
    static bool isInstalled();

    // Once per frame: polls web requests, reaps helper programs, runs the callbacks that are due.
    static void Update();

    // For service implementations: run `work` on the game thread at the next Update. Safe from
    // any thread.
    static void Post(std::function<void()> work);
    // Game thread only: run `work` at the first Update at least `seconds` of game time from now.
    static void PostAfter(double seconds, std::function<void()> work);
    static int pendingCallbacks();
};
