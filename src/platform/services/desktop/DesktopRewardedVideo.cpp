#include "platform/services/desktop/DesktopRewardedVideo.h"

#include <algorithm>
#include <cstdio>

#include "platform/Debug.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/services/Services.h"


DesktopRewardedVideo::DesktopRewardedVideo()
    : _loadSeconds(Settings::GetSeconds("desktopAdLoadSeconds", 1.0)),
      _videoSeconds(Settings::GetSeconds("desktopAdVideoSeconds", 5.0)),
      _failsToLoad(Settings::GetBool("desktopAdFailsToLoad", false)) {}

void DesktopRewardedVideo::Initialize(const std::string& appId) {
    _initialized = true;
    Debug::Log("Ads (desktop): initialised for " + (appId.empty() ? std::string("(no app ID)") : appId));
}

void DesktopRewardedVideo::LoadAd(const std::string& adUnitId) {
    if (_state == State::Showing) {
        Debug::LogWarning("Ads (desktop): load ignored while a video plays");
        return;
    }
    if (!_initialized) Debug::LogWarning("Ads (desktop): load before Initialize");
    _state = State::Loading;
    _adUnitId = adUnitId;
    const auto request = ++_request;
    Services::PostAfter(_loadSeconds, [this, request] {
        if (request != _request || _state != State::Loading) return;
        if (_failsToLoad || _adUnitId.empty()) {
            _state = State::Idle;
            OnAdFailedToLoad.Raise(_adUnitId.empty() ? std::string("No ad unit ID") : std::string("No fill"));
            return;
        }
        _state = State::Loaded;
        OnAdLoaded.Raise();
    });
}

bool DesktopRewardedVideo::Show() {
    if (_state != State::Loaded) {
        Debug::LogWarning("Ads (desktop): show refused, no video is loaded");
        return false;
    }
    _state = State::Showing;
    _showStart = Time::time();
    _pausedAt = -1;
    const auto show = ++_show;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", _videoSeconds);
    Debug::Log(std::string("Ads (desktop): playing the stand-in video for ") + seconds + " s");
    Services::Post([this] { OnAdOpening.Raise(); });
    Services::Post([this] { OnAdStarted.Raise(); });
    Services::PostAfter(_videoSeconds, [this, show] { Finish(show); });
    return true;
}

void DesktopRewardedVideo::Finish(std::uint64_t show) {
    if (show != _show || _state != State::Showing) return;
    _state = State::Idle;
    OnAdRewarded.Raise(AdReward{"Reward", 1});
    OnAdClosed.Raise();
}

void DesktopRewardedVideo::SetPaused(bool paused) {
    if (_state != State::Showing || paused == (_pausedAt >= 0)) return;
    if (paused) {
        _pausedAt = Time::time();
        ++_show;  // the running countdown no longer ends the video
        return;
    }
    _showStart += Time::time() - _pausedAt;
    _pausedAt = -1;
    const auto show = ++_show;
    Services::PostAfter(std::max(0.0, _showStart + _videoSeconds - Time::time()), [this, show] { Finish(show); });
}

void DesktopRewardedVideo::CloseEarly() {
    if (_state != State::Showing) return;
    _state = State::Idle;
    _pausedAt = -1;
    ++_show;  // the countdown's end no longer rewards
    Debug::Log("Ads (desktop): stand-in video closed early");
    Services::Post([this] { OnAdClosed.Raise(); });
}

DesktopRewardedVideo::Playback DesktopRewardedVideo::playback() const {
    Playback p;
    if (_state != State::Showing) return p;
    p.showing = true;
    p.duration = _videoSeconds;
    p.secondsLeft = std::max(0.0, _showStart + _videoSeconds - (_pausedAt >= 0 ? _pausedAt : Time::time()));
    p.adUnitId = _adUnitId;
    return p;
}
