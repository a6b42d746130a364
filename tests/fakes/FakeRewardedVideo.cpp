#include "fakes/FakeRewardedVideo.h"

#include "platform/services/Services.h"

void FakeRewardedVideo::Initialize(const std::string& appId) { _calls.push_back("Initialize " + appId); }

void FakeRewardedVideo::LoadAd(const std::string& adUnitId) {
    _calls.push_back("LoadAd " + adUnitId);
    ++_loads;
    if (_hold) {
        ++_heldLoads;
    } else if (_loadsOk) {
        TriggerLoaded();
    } else {
        TriggerFailedToLoad(_failureMessage);
    }
}

bool FakeRewardedVideo::Show() {
    _calls.push_back("Show");
    if (!_loaded) return false;
    ++_shows;
    _loaded = false;
    _showing = true;
    Services::Post([this] { OnAdOpening.Raise(); });
    Services::Post([this] { OnAdStarted.Raise(); });
    return true;
}

void FakeRewardedVideo::SetLoadResult(bool loads, std::string failureMessage) {
    _loadsOk = loads;
    _failureMessage = std::move(failureMessage);
}

void FakeRewardedVideo::CompleteLoad() {
    if (_heldLoads > 0) --_heldLoads;
    TriggerLoaded();
}

void FakeRewardedVideo::FailLoad(const std::string& message) {
    if (_heldLoads > 0) --_heldLoads;
    TriggerFailedToLoad(message);
}

void FakeRewardedVideo::TriggerLoaded() {
    Services::Post([this] {
        _loaded = true;
        OnAdLoaded.Raise();
    });
}

void FakeRewardedVideo::TriggerFailedToLoad(const std::string& message) {
    Services::Post([this, message] { OnAdFailedToLoad.Raise(message); });
}

void FakeRewardedVideo::TriggerRewarded(AdReward reward) {
    Services::Post([this, reward] { OnAdRewarded.Raise(reward); });
}

void FakeRewardedVideo::TriggerClosed() {
    Services::Post([this] {
        _showing = false;
        OnAdClosed.Raise();
    });
}

void FakeRewardedVideo::TriggerLeftApplication() {
    Services::Post([this] { OnAdLeavingApplication.Raise(); });
}

void FakeRewardedVideo::WatchToEnd() {
    TriggerRewarded();
    TriggerClosed();
}

RewardedVideoPlayback FakeRewardedVideo::playback() const {
    RewardedVideoPlayback p;
    if (!_showing) return p;
    p.showing = true;
    p.duration = 15;
    p.secondsLeft = 15;
    return p;
}

void FakeRewardedVideo::SetPaused(bool paused) {
    _paused = paused;
    _calls.push_back(paused ? "Pause" : "Resume");
}

void FakeRewardedVideo::CloseEarly() {
    _calls.push_back("CloseEarly");
    if (!_showing) return;
    TriggerClosed();
}
