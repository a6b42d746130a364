#pragma once
// The shop panel: its offer slot gives either the daily free gift or, once that is taken, a random
// item for watching a rewarded video. Opened from the world screen, the play screen, the
// start-item panel and the magic-stick panel, it hides its opener's interface and gives it back
// on close. While no video is loaded it waits up to 5 s behind the please-wait overlay, then
// tells the player none is available. One per world and in-game scene, reached through
// `_instance` while the scene is loaded; built by its prefab, and told by its scene what each
// opener hides and how the scene shows a reward.

#include <array>
#include <chrono>
#include <functional>

#include "data/Enums.h"
#include "data/RewardItem.h"
#include "platform/SceneInstance.h"
#include "ui/PanelController.h"

class Button;
class PopupUIController;
class RewardCeremony;
class Text;

class ShopUIController : public RegisteredInstance<ShopUIController, PanelController> {
  public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr float kAdWaitSeconds = 5.0f;
    static constexpr const char* kWaitRoutine = "WaitAdLoad";
    static constexpr const char* kNoticeRoutine = "StepAsideForNotice";


    static ShopUIController& Create(Node& parent);

    void Awake() override;
    void Start() override;

    void SetOnUI(Enums::ShopType type);
    void CloseUI();
    void BackButtonEvent() { CloseUI(); }

    void GetFreeItem();
    void GetRewardItem();
    void CanceledAdShow();
    void FailedAdShow();
    // The video button: shows a loaded video at once, else waits for one.
    void ShowAdButtonEvent();

    bool IsFreeGiftAvailable() const;
    bool isWaitingForAd() const { return IsRoutineRunning(kWaitRoutine); }
    Enums::ShopType type() const { return _type; }

    // Set by the prefab.
    Ref<Node> _freeGiftObject, _adRewardObject;
    Ref<Button> _freeGiftButton, _adRewardButton, _closeButton;
    Ref<Node> _hideUI;  // the world screen's main interface
    // What an opener other than the world screen hides while the shop is open and gives back on
    // close, by Enums::ShopType.
    struct Opener {
        std::function<void()> hide, show;
    };
    std::array<Opener, 4> _openers{};
    // Opens each reward in front of the player and lands it in the row of items.
    Ref<RewardCeremony> _ceremony;
    // Tells the scene what a reward added (its own item counters); nothing without one.
    std::function<void(const RewardItem&)> _showReward;
    // What the player holds of each item, by item type (the undo has none here).
    std::array<Ref<Text>, 4> _itemCountText{};

    // The draw of 0 to 99 behind both reward tables and the clock of the one-day wait; tests
    // replace them.
    std::function<int()> _draw;
    std::function<DateTime()> _now;

  private:
    void ShowOffer();
    void RefreshItemCount();
    void Grant(const RewardItem& reward);
    void ShowAd();
    Routine WaitAdLoad();
    // Hides the shop's close button while the no-video notice is up.
    Routine StepAsideForNotice(PopupUIController* popup);

    Enums::ShopType _type = Enums::ShopType::MainWorld;
    bool _isWired = false;
};
