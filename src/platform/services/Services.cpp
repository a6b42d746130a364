#include "platform/services/Services.h"

#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/Time.h"
#include "platform/services/CallbackQueue.h"
#include "platform/services/ProcessLauncher.h"

namespace {

struct Registry {
    CallbackQueue queue;
    ServiceSet set;
    bool kept = false;
    uint64_t generation = 0;
    std::function<void()> fallback;

    void Clear() {
        // Queued callbacks point into the services: they go first.
        queue.Clear();
        set = ServiceSet();
        kept = false;
        ++generation;
    }
};

Registry& R() {
    static Registry registry;
    return registry;
}

template <class T>
T& Get(std::unique_ptr<T>& slot) {
    if (!slot) {
        // A programming error (a test that forgot to install): the test's fakes, which touch no
        // files and start no programs, are the safe stand-in where they are linked.
        const bool fallback = static_cast<bool>(R().fallback);
        Debug::LogError(std::string("Services used before InstallDesktop or InstallFakes; installing the ") +
                        (fallback ? "fakes" : "desktop services"));
        if (fallback) {
            auto install = R().fallback;
            install();
        } else {
            Services::InstallDesktop();
        }
    }
    return *slot;
}

}  // namespace

ISocialAccount& Services::Social() { return Get(R().set.social); }
IRewardedVideo& Services::Ads() { return Get(R().set.ads); }
IAnalytics& Services::Analytics() { return Get(R().set.analytics); }
IPushMessages& Services::Push() { return Get(R().set.push); }
IHaptics& Services::Haptics() { return Get(R().set.haptics); }
IStatusBar& Services::StatusBar() { return Get(R().set.statusBar); }
IStoreReview& Services::StoreReview() { return Get(R().set.storeReview); }
IDevice& Services::Device() { return Get(R().set.device); }
IShare& Services::Share() { return Get(R().set.share); }

void Services::Install(ServiceSet set, bool kept) {
    auto& r = R();
    r.Clear();
    r.set = std::move(set);
    r.kept = kept;
}

void Services::InstallDesktop() {
    if (R().kept) return;
    Install(PlatformSet());
}

uint64_t Services::generation() { return R().generation; }

void Services::SetFallback(std::function<void()> install) { R().fallback = std::move(install); }

void Services::Reset() {
    R().Clear();
    Http::CancelAll();
}

bool Services::isInstalled() { return R().set.social != nullptr; }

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
