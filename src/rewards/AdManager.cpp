#include "rewards/AdManager.h"

#include "audio/AudioManager.h"
#include "data/Constants.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"
#include "platform/services/Services.h"
#include "rewards/AdVideoUIController.h"

namespace {
// The music switch as the player had it while a video mutes the music: a run killed mid-video would
// otherwise leave the stored switch off for good.
constexpr const char* kMusicMuteBeforeVideoKey = "MusicMuteBeforeVideo";
}  // namespace

AdManager& AdManager::GetSharedInstance() {
    if (!_instance) {
        Node& node = Node::Create("AdManager");
        Node::DontDestroyOnLoad(node);
        node.AddComponent<AdManager>();
    }
    return *_instance;
}

void AdManager::Awake() {
    if (_instance && _instance.Get() != this) {
        Debug::LogWarning("AdManager: a second instance was created; the first one stays");
        return;
    }
    _instance = this;
    // The desktop's videos are the game's own trailer, drawn by the game.
    AdVideoUIController::Create();
}

void AdManager::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

void AdManager::Start() {
    if (_instance.Get() != this) return;
    Debug::Log("AdManager Start");
    if (Preferences::HasKey(kMusicMuteBeforeVideoKey)) {
        Debug::LogWarning("AdManager: the last run ended during a video; the music switch is set back");
        AudioManager::GetSharedInstance().SetMute(Preferences::GetInt(kMusicMuteBeforeVideoKey) != 0);
        Preferences::DeleteKey(kMusicMuteBeforeVideoKey);
    }
    IRewardedVideo& ads = Services::Ads();
    ads.Initialize(Constants::AD_APP_ID());
    _subscriptions.clear();
    _subscriptions.push_back(ads.OnAdLoaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); }));
    _subscriptions.push_back(ads.OnAdFailedToLoad.Subscribe(
        [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); }));
    _subscriptions.push_back(ads.OnAdOpening.Subscribe([this] { HandleRewardBasedVideoOpened(); }));
    _subscriptions.push_back(ads.OnAdStarted.Subscribe([this] { HandleRewardBasedVideoStarted(); }));
    _subscriptions.push_back(
        ads.OnAdRewarded.Subscribe([this](const AdReward& reward) { HandleRewardBasedVideoRewarded(reward); }));
    _subscriptions.push_back(ads.OnAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); }));
    _subscriptions.push_back(
        ads.OnAdLeavingApplication.Subscribe([this] { HandleRewardBasedVideoLeftApplication(); }));
    RequestRewardBasedVideo();
}

void AdManager::RequestRewardBasedVideo() {
    Debug::Log("RequestRewardBasedVideo");
    _isReward = false;
    Services::Ads().LoadAd(Constants::AD_UNIT_ID());
}

bool AdManager::IsLoaded() const { return Services::Ads().IsLoaded(); }

void AdManager::ShowAd(Callback successedAd, Callback canceledAd, Callback failedAd) {
    if (_isShowing) {
        Debug::LogWarning("AdManager: ShowAd while a video plays, ignored");
        return;
    }
    _isReward = false;
    _successedAd = std::move(successedAd);
    _canceledAd = std::move(canceledAd);
    _failedAd = std::move(failedAd);
    if (!IsLoaded()) return;
    AudioManager& audio = AudioManager::GetSharedInstance();
    const bool wasMute = audio.IsBgmMute();
    audio.SetMute(true);
    if (!Services::Ads().Show()) {
        audio.SetMute(wasMute);
        return;
    }
    _wasBgmMute = wasMute;
    Preferences::SetInt(kMusicMuteBeforeVideoKey, wasMute ? 1 : 0);
    _isShowing = true;
}

void AdManager::HandleRewardBasedVideoLoaded() { Debug::Log("HandleRewardBasedVideoLoaded event received"); }

void AdManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    if (_failedAd) {
        Callback failed = _failedAd;  // it stays stored for a later failure
        failed();
    }
}

void AdManager::HandleRewardBasedVideoOpened() { Debug::Log("HandleRewardBasedVideoOpened event received"); }

void AdManager::HandleRewardBasedVideoStarted() { Debug::Log("HandleRewardBasedVideoStarted event received"); }

void AdManager::HandleRewardBasedVideoRewarded(const AdReward&) {
    // The network's amount is not used; the shop chooses the reward.
    if (_isShowing) _isReward = true;
}

void AdManager::HandleRewardBasedVideoClosed() {
    Debug::Log("HandleRewardBasedVideoClosed event received");
    if (!_isShowing) {
        Debug::LogWarning("AdManager: a close with no video showing, ignored");
        return;
    }
    _isShowing = false;
    AudioManager::GetSharedInstance().SetMute(_wasBgmMute);
    Preferences::DeleteKey(kMusicMuteBeforeVideoKey);
    // The callback may start the next show; it runs on copies.
    if (_isReward) {
        _isReward = false;
        Callback success = _successedAd;
        if (success) success();
    } else {
        Callback cancel = _canceledAd;
        if (cancel) cancel();
    }
    RequestRewardBasedVideo();
}

void AdManager::HandleRewardBasedVideoLeftApplication() {
    Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}
