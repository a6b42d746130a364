#pragma once
// The desktop's rewarded-video service: the game's own trailer, which the game draws from
// playback() while the service runs its clock. A load answers after "desktopAdLoadSeconds"
// (default 1) of game time, or fails with "No fill" when "desktopAdFailsToLoad" is set; a show
// raises opening and started, counts down "desktopAdVideoSeconds" (default 5) of game time, then
// raises rewarded and closed. Closing the video early closes without the reward. Lives while
// installed in Services.

#include <cstdint>
#include <string>

#include "platform/services/IRewardedVideo.h"

class DesktopRewardedVideo : public IRewardedVideo {
public:
    enum class State { Idle, Loading, Loaded, Showing };

    using Playback = RewardedVideoPlayback;

    DesktopRewardedVideo();

    void Initialize(const std::string& appId) override;
    void LoadAd(const std::string& adUnitId) override;
    bool IsLoaded() const override { return _state == State::Loaded; }
    bool Show() override;

    // The player closes the video before the countdown ends: closed, no reward.
    void CloseEarly() override;
    // The countdown stops while paused and goes on from where it stood.
    void SetPaused(bool paused) override;
    State state() const { return _state; }
    Playback playback() const override;

private:
    void Finish(std::uint64_t show);

    State _state = State::Idle;
    bool _initialized = false;
    std::string _adUnitId;
    double _loadSeconds;
    double _videoSeconds;
    bool _failsToLoad;
    double _showStart = 0;
    double _pausedAt = -1;  // game time the pause began; -1 when running
    std::uint64_t _request = 0;  // tells a stale answer from the current one
    std::uint64_t _show = 0;
};
