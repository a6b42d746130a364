#pragma once
// The game's front to the rewarded-video service: starts it on its first frame, keeps one video
// requested, shows it for the shop with three callbacks (reward earned, closed without it, a load
// failed), mutes the music while a video plays and asks for the next video as each one closes.
// The reward itself is the caller's. Created on first use on a node "AdManager" kept across scene
// loads (the start-up creates it first of all); lives for the whole run.
//
// One video grants at most one reward: a reward event or a close that arrives when no video is
// showing does nothing. The close puts the music switch back to what it was before the show,
// so a player who had switched music off keeps it off.

#include <functional>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/services/Subscription.h"

struct AdReward;

class AdManager : public Behaviour {
  public:
    using Callback = std::function<void()>;

    static AdManager& GetSharedInstance();
    static bool HasInstance() { return static_cast<bool>(_instance); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestRewardBasedVideo();
    bool IsLoaded() const;
    // Shows the loaded video; with none loaded nothing happens and no callback runs.
    void ShowAd(Callback successedAd, Callback canceledAd, Callback failedAd);
    bool isShowing() const { return _isShowing; }

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

  private:
    static inline Ref<AdManager> _instance;

    bool _isReward = false;
    bool _isShowing = false;
    bool _wasBgmMute = false;  // the music switch before the running show
    Callback _successedAd, _canceledAd, _failedAd;
    std::vector<Subscription> _subscriptions;
};
