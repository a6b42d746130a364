#pragma once
// The rewarded-video service for tests: records every call ("Initialize <app>", "LoadAd <unit>",
// "Show"), answers loads as scripted (loaded by default, on the next frame), and lets the test
// play the shown video's events. Every event is delivered through the game-thread queue, so it
// arrives at the next Services::Update (the next frame), as a real network's would. Lives while
// installed in Services.

#include <string>
#include <vector>

#include "platform/services/IRewardedVideo.h"

class FakeRewardedVideo : public IRewardedVideo {
public:
    void Initialize(const std::string& appId) override;
    void LoadAd(const std::string& adUnitId) override;
    bool IsLoaded() const override { return _loaded; }
    bool Show() override;
    // While shown the fake reports a 15 s video that never runs down, so the game draws it; the
    // test ends it with its events, or the player's close button with CloseEarly (recorded).
    RewardedVideoPlayback playback() const override;
    void CloseEarly() override;
    void SetPaused(bool paused) override;  // recorded as "Pause" and "Resume"
    bool isPaused() const { return _paused; }

    // How each later load answers: loaded, or failed with `failureMessage`.
    void SetLoadResult(bool loads, std::string failureMessage = "No fill");
    // Held loads wait for CompleteLoad or FailLoad.
    void HoldLoads(bool hold) { _hold = hold; }
    void CompleteLoad();
    void FailLoad(const std::string& message);

    // The shown video's events, in any order the test likes.
    void TriggerRewarded(AdReward reward = {"coins", 10});
    void TriggerClosed();
    void TriggerLeftApplication();
    // Rewarded, then closed.
    void WatchToEnd();
    void TriggerLoaded();
    void TriggerFailedToLoad(const std::string& message);

    bool isShowing() const { return _showing; }
    int loadCount() const { return _loads; }
    int showCount() const { return _shows; }
    int heldLoads() const { return _heldLoads; }
    const std::vector<std::string>& calls() const { return _calls; }

private:
    bool _loadsOk = true;
    std::string _failureMessage = "No fill";
    bool _hold = false;
    int _heldLoads = 0;
    bool _loaded = false;
    bool _showing = false;
    bool _paused = false;
    int _loads = 0;
    int _shows = 0;
    std::vector<std::string> _calls;
};
