/*
 * Runs the shop panel, which offers either the daily free gift or a reward for watching a video.
 * SetOnUI opens it over one of several screens and remembers which, so that CloseUI can bring the
 * same one back. Both offers end in Grant, which stamps the gift time, adds the items to GameData
 * and then hands the reward to the ceremony for show. A video that is not loaded is waited for
 * behind an overlay, and a notice follows if it does not come in time.
 */
#include "rewards/ShopUIController.h"

#include "audio/AudioManager.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/Debug.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/AdManager.h"
#include "rewards/RewardCeremony.h"
#include "rewards/ShopRewards.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/BlurController.h"
#include "ui/PopupUIController.h"
#include "ui/SystemLoadingUIController.h"

namespace {

using Callback = AndroidBackButtonManager::VoidCallback;

void PlaySound(std::string_view path) { AudioManager::GetSharedInstance().PlaySimpleSound(path); }

void SceneBlur(bool isOn) {
    if (auto* blur = BlurController::_instance.Get()) blur->BlurOnOff(isOn);
}

// Without a manager or a translation the ID itself is shown, so the text is not blank.
std::string Localized(std::string_view id) {
    if (!LocalizationManager::HasInstance()) return std::string(id);
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or(std::string(id));
}

}  // namespace

void ShopUIController::Awake() {
    // A draw or clock set before Awake is kept, so the rewards and the gift's timing can be driven
    // from outside.
    if (!_draw) _draw = [] { return Random::Range(0, 100); };
    if (!_now) _now = [] { return std::chrono::system_clock::now(); };
}

void ShopUIController::Start() {
    // The listeners are added once, since a second set would run each button's action twice.
    if (!_isWired) {
        _isWired = true;
        if (_closeButton)
            _closeButton->AddListener([this] {
                PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
                CloseUI();
            });
        if (_freeGiftButton) _freeGiftButton->AddListener([this] { GetFreeItem(); });
        if (_adRewardButton) _adRewardButton->AddListener([this] { ShowAdButtonEvent(); });
    }
    CloseOnStart();
}

void ShopUIController::SetOnUI(Enums::ShopType type) {
    SetOnPanel(true);
    // CloseUI reads this to know which screen to bring back and whether the blur goes.
    _type = type;
    if (type == Enums::ShopType::MainWorld) {
        // The main world has a node to hide; the other screens supply their own hide and show
        // functions, and an empty one is skipped.
        if (_hideUI) _hideUI->SetActive(false);
    } else if (const auto& hide = _openers[static_cast<std::size_t>(type)].hide) {
        hide();
    }
    // Checked anew at each opening, so a gift that fell due while the shop was closed appears.
    ShowOffer();
    SceneBlur(true);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &ShopUIController::BackButtonEvent));
}

void ShopUIController::CloseUI() {
    // A reward still opening lands at once: its items were granted when it began.
    if (_ceremony) _ceremony->Close();
    if (isWaitingForAd()) {
        // Closing the shop gives up the wait and its overlay.
        StopRoutine(kWaitRoutine);
        if (auto* overlay = SystemLoadingUIController::_instance.Get()) overlay->CloseUI();
    }
    if (IsRoutineRunning(kNoticeRoutine)) {
        // Stopping this routine also drops its last step, which shows the close button again, so
        // that is done here; otherwise the shop would reopen without one.
        StopRoutine(kNoticeRoutine);
        if (_closeButton) _closeButton->node().SetActive(true);
    }
    ClosePanel();
    if (_type == Enums::ShopType::MainWorld) {
        if (_hideUI) _hideUI->SetActive(true);
    } else if (const auto& show = _openers[static_cast<std::size_t>(_type)].show) {
        show();
    }
    // The start-item and magic-stick panels underneath keep the blur.
    if (_type == Enums::ShopType::MainWorld || _type == Enums::ShopType::InGame) SceneBlur(false);
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &ShopUIController::BackButtonEvent));
}

bool ShopUIController::IsFreeGiftAvailable() const {
    return ShopRewards::IsFreeGiftAvailable(GameData::GetFreeGiftTime(), _now());
}

// One test drives both slots, so exactly one of the two offers is shown.
void ShopUIController::ShowOffer() {
    const bool gift = IsFreeGiftAvailable();
    if (_freeGiftObject) _freeGiftObject->SetActive(gift);
    if (_adRewardObject) _adRewardObject->SetActive(!gift);
    RefreshItemCount();
}

void ShopUIController::RefreshItemCount() {
    // The index is the item type, so the texts must be set in the order of that enum.
    for (std::size_t i = 0; i < _itemCountText.size(); ++i) {
        if (Text* text = _itemCountText[i].Get())
            text->SetText(std::to_string(GameData::GetItemCount(static_cast<Enums::ItemType>(i))));
    }
}

void ShopUIController::Grant(const RewardItem& reward) {
    // Stamped for either kind of reward, so a watched video also puts the next free gift a day
    // off.
    GameData::SetFreeGiftTime(_now());
    // Read before the items are added, because the ceremony counts up from the old number.
    const int held = GameData::GetItemCount(reward._itemType);
    GameData::GetItem(reward._itemType, reward._count);
    // Writes the new total to the row first; with no ceremony set, this is already the final
    // display.
    RefreshItemCount();
    // The row keeps the old count until the item has flown into it.
    if (_ceremony) _ceremony->Play(reward, held);
    if (_showReward) _showReward(reward);
}

void ShopUIController::GetFreeItem() {
    // A second tap in the same frame, or on a slot that has just turned, gives nothing more.
    if (!IsFreeGiftAvailable()) {
        ShowOffer();
        return;
    }
    if (_freeGiftObject) _freeGiftObject->SetActive(false);
    if (_adRewardObject) _adRewardObject->SetActive(true);
    Grant(ShopRewards::FreeGift(_draw()));
}

void ShopUIController::GetRewardItem() {
    Debug::Log("GetRewardItem");
    const int r = _draw();
    const RewardItem reward = ShopRewards::Video(r);
    Debug::Log("probability : " + std::to_string(r) + " type : " + ShopRewards::ItemTypeName(reward._itemType) +
               " count : " + std::to_string(reward._count));
    // Stamped before ShowOffer, which would otherwise still judge by the old time and could bring
    // the gift slot back. Grant stamps it again.
    GameData::SetFreeGiftTime(_now());
    ShowOffer();
    Grant(reward);
}

// A cancelled or failed video just leaves a log line: no items are given and the gift time stays.
void ShopUIController::CanceledAdShow() { Debug::Log("CanceledAdShow"); }

void ShopUIController::FailedAdShow() { Debug::Log("FailedAdShow"); }

void ShopUIController::ShowAd() {
    // The callbacks may outlive this scene's shop: they do nothing once it is gone.
    Ref<ShopUIController> self(this);
    AdManager::GetSharedInstance().ShowAd(
        [self] {
            if (self) self->GetRewardItem();
        },
        [self] {
            if (self) self->CanceledAdShow();
        },
        [self] {
            if (self) self->FailedAdShow();
        });
}

void ShopUIController::ShowAdButtonEvent() {
    // Further taps are ignored while a video is awaited or showing, so one tap leads to one video.
    if (isWaitingForAd() || AdManager::GetSharedInstance().isShowing()) return;
    if (AdManager::GetSharedInstance().IsLoaded()) {
        ShowAd();
        return;
    }
    if (auto* overlay = SystemLoadingUIController::_instance.Get()) overlay->SetOnUI();
    StartRoutine(WaitAdLoad(), kWaitRoutine);
}

// Polls once a frame and does not request a load itself. It shows the video as soon as one is
// ready, or gives up after kAdWaitSeconds.
Routine ShopUIController::WaitAdLoad() {
    float timer = 0;
    bool loaded = false;
    while (timer < kAdWaitSeconds) {
        co_await NextFrame();
        timer += Time::deltaTime();
        if (AdManager::GetSharedInstance().IsLoaded()) {
            loaded = true;
            break;
        }
    }
    // Taken down whether the video came or the time ran out; when CloseUI stops this routine, it
    // closes the overlay itself.
    if (auto* overlay = SystemLoadingUIController::_instance.Get()) overlay->CloseUI();
    if (loaded) {
        ShowAd();
        co_return;
    }
    PopupUIController* popup = PopupUIController::_instance.Get();
    if (!popup) co_return;
    popup->SetOnPopupUI(Localized("Pop_Error_Title"), Localized("Pop_Error_Ads"), Localized("Button_Ok"),
                        nullptr);
    // Started after the popup has been opened, because the routine checks at once whether its
    // panel is shown and would otherwise bring the button straight back.
    StartRoutine(StepAsideForNotice(popup), kNoticeRoutine);
}

Routine ShopUIController::StepAsideForNotice(PopupUIController* popup) {
    // The notice's own close button would stand right under the shop's: the shop's waits for it.
    Ref<PopupUIController> notice(popup);
    if (_closeButton) _closeButton->node().SetActive(false);
    while (notice && notice->IsPanelShown()) co_await NextFrame();
    if (_closeButton) _closeButton->node().SetActive(true);
}
