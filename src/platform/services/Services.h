#pragma once
// The registry of the platform services: one instance of each, reached by reference from anywhere
// on the game thread. App::Boot installs the desktop implementations; a test installs the fakes
// before booting (the boot then keeps them) and resets at its end. Services::Update, called once
// per frame by the main loop, polls web requests and delivers every service callback on the game
// thread.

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

struct FakeServices;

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

    // The desktop implementations, fresh, reading the settings and the data folder now. Installed
    // fakes stay: the test that installed them owns the run.
    static void InstallDesktop();
    // Fresh fakes for every service; the returned set stays valid until Reset or the next install.
    static FakeServices& InstallFakes();
    // The installed fakes, or null when the desktop services run.
    static FakeServices* fakes();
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
