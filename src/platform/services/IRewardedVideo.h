#pragma once
// An ad network's rewarded-video service: one video is loaded per request for an ad unit, shown on
// demand, and reports its life through seven events raised on the game thread. Installed in
// Services for the whole run.

#include <string>

#include "platform/services/ServiceEvent.h"

// What the network says the player earned; the game decides the reward itself.
struct AdReward {
    std::string type;
    double amount = 0;
};

// A video the service plays itself (the desktop's) and the game draws: how far it has run.
struct RewardedVideoPlayback {
    bool showing = false;
    double duration = 0;
    double secondsLeft = 0;
    std::string adUnitId;
};

class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;

    virtual void Initialize(const std::string& appId) = 0;
    // Asks for a video of the ad unit; OnAdLoaded or OnAdFailedToLoad answers on a later frame.
    virtual void LoadAd(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video (OnAdOpening, OnAdStarted, ... follow). Returns false, raising
    // nothing, when no video is loaded.
    virtual bool Show() = 0;
    // A service whose video the game draws reports it here; a network with its own player
    // reports nothing.
    virtual RewardedVideoPlayback playback() const { return {}; }
    // The player's close button on a video the game draws: closed, without the reward.
    virtual void CloseEarly() {}
    // Holds a video the game draws while the player is asked whether to close it.
    virtual void SetPaused(bool /*paused*/) {}

    ServiceEvent<> OnAdLoaded;
    ServiceEvent<std::string> OnAdFailedToLoad;  // the network's message
    ServiceEvent<> OnAdOpening;
    ServiceEvent<> OnAdStarted;
    ServiceEvent<AdReward> OnAdRewarded;
    ServiceEvent<> OnAdClosed;
    ServiceEvent<> OnAdLeavingApplication;
};
