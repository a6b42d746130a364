#include "fakes/FakeServices.h"

#include <memory>

#include "platform/services/Services.h"

namespace {

struct Installed {
    std::unique_ptr<FakeServices> fakes;
    uint64_t generation = 0;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

// Wherever the fakes are linked, a service asked for before any install gets them: they touch no
// files and start no programs.
[[maybe_unused]] const bool kFallback = (Services::SetFallback([] { FakeServices::Install(); }), true);

}  // namespace

FakeServices& FakeServices::Install() {
    ServiceSet set;
    auto social = std::make_unique<FakeSocialAccount>();
    auto ads = std::make_unique<FakeRewardedVideo>();
    auto analytics = std::make_unique<FakeAnalytics>();
    auto push = std::make_unique<FakePushMessages>();
    auto haptics = std::make_unique<FakeHaptics>();
    auto statusBar = std::make_unique<FakeStatusBar>();
    auto storeReview = std::make_unique<FakeStoreReview>();
    auto device = std::make_unique<FakeDevice>();
    auto share = std::make_unique<FakeShare>();
    auto fakes = std::make_unique<FakeServices>(
        FakeServices{*social, *ads, *analytics, *push, *haptics, *statusBar, *storeReview, *device, *share});
    set.social = std::move(social);
    set.ads = std::move(ads);
    set.analytics = std::move(analytics);
    set.push = std::move(push);
    set.haptics = std::move(haptics);
    set.statusBar = std::move(statusBar);
    set.storeReview = std::move(storeReview);
    set.device = std::move(device);
    set.share = std::move(share);
    Services::Install(std::move(set), true);
    auto& current = Current();
    current.fakes = std::move(fakes);
    current.generation = Services::generation();
    return *current.fakes;
}

FakeServices* FakeServices::installed() {
    const auto& current = Current();
    return current.fakes && current.generation == Services::generation() ? current.fakes.get() : nullptr;
}
