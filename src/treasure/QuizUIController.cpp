#include "treasure/QuizUIController.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "art/SpriteManager.h"
#include "audio/AudioManager.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "localization/TextLocalizationController.h"
#include "platform/Debug.h"
#include "platform/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "treasure/TreasureManager.h"
#include "treasure/TreasureTutorialUIController.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/BlurController.h"

namespace {

using Callback = AndroidBackButtonManager::VoidCallback;

constexpr const char* kTouchSound = "Sounds/New_Sound/UI_BUTTON_TOUCH";
constexpr const char* kCloseSound = "Sounds/New_Sound/UI_POPUP_CLOSE";

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

LocalizationManager* L10n() {
    return LocalizationManager::HasInstance() ? &LocalizationManager::GetSharedInstance() : nullptr;
}

std::string Localized(std::string_view id) {
    LocalizationManager* l10n = L10n();
    return l10n ? l10n->GetLocalizedString(id).value_or(std::string(id)) : std::string(id);
}

void SetLabel(std::string_view id, Text* label) {
    if (LocalizationManager* l10n = L10n()) l10n->SetLabelLocalization(id, label, false);
}

// A damaged stored type is logged by its number.
std::string ItemTypeName(Enums::ItemType type) {
    const char* name = Enums::ItemTypeName(type);
    return *name ? std::string(name) : std::to_string(static_cast<int>(type));
}

// The item name's text ID; empty for anything a treasure cannot hold.
const char* ItemNameId(Enums::ItemType type) {
    switch (type) {
        case Enums::ItemType::ClearLowTier:
            return "Item_Cleaner";
        case Enums::ItemType::StartBoost:
            return "Item_StartBoost";
        case Enums::ItemType::TierUp:
            return "Item_Magic";
        default:
            return "";
    }
}

// The found-flag slot a collectible of `country` marks: the return to the UK marks the UK's.
int CollectionSlot(int country) {
    return country == static_cast<int>(Enums::Country::UK_2) ? 0 : country;
}

}  // namespace

void QuizUIController::Awake() {
    if (_oButton) _oButton->AddListener([this] { OButton(); });
    if (_xButton) _xButton->AddListener([this] { XButton(); });
    if (_incorrectButton) _incorrectButton->AddListener([this] { IncorrectButton(); });
    if (_correctButton) _correctButton->AddListener([this] { CorrectButton(); });
    if (_itemRewardButton) _itemRewardButton->AddListener([this] { ItemRewardButton(); });
    if (_itemSkipButton) _itemSkipButton->AddListener([this] { FinishItemGift(); });
    if (_tutorialRewardOText) _markTextColor = _tutorialRewardOText->color;
    CloseImmediate();
}

bool QuizUIController::IsTutorialCase() {
    return GameData::GetIsPlayTutorialClear() && !GameData::GetIsTreasureTutorialClear() &&
           GameData::GetSelectedCountryIndex() == 0;
}

int QuizUIController::QuizRow() {
    const int c = std::clamp(GameData::GetSelectedCountryIndex(), 0, Constants::COUNTRY_COUNT - 1);
    const int k = std::clamp(GameData::GetTreasureRewardCollection(), 1, Constants::QUIZ_PER_COUNTRY);
    return Constants::QUIZ_PER_COUNTRY * c + k - 1;
}

SpritePtr QuizUIController::RewardPicture(int row) {
    if (SpriteManager::_instance) return SpriteManager::_instance->GetCollectionRewardItemSprite(row);
    Debug::LogWarning("QuizUIController: no sprite store for the picture of quiz row " + std::to_string(row));
    return nullptr;
}

void QuizUIController::ShowOnly(Node* block) {
    for (Node* n : {_quizObject, _incorrectObject, _correctObject, _itemRewardObject}) {
        if (n) n->SetActive(n == block);
    }
}

void QuizUIController::ResetMark() {
    ShowTutorialGift(false);
    if (_tutorialRewardOText) {
        if (auto* localized = _tutorialRewardOText->node().GetComponent<TextLocalizationController>())
            localized->SetLocalizationString("Quiz_Correct");
        else
            SetLabel("Quiz_Correct", _tutorialRewardOText);
        _tutorialRewardOText->color = _markTextColor;
    }
    if (_tutorialRewardOImage && !_OXImageList.empty()) _tutorialRewardOImage->sprite = _OXImageList[0];
}

void QuizUIController::ShowTutorialGift(bool on) {
    if (Node* explain = _correctScript ? _correctScript->node().parent() : nullptr) explain->SetActive(!on);
    if (_correctAlbertObject) _correctAlbertObject->SetActive(on);
}

void QuizUIController::SetOnUI(bool isQuiz) {
    SetOnPanel(true);
    Debug::Log(std::string("QuizUIController SetOnUI : ") + (isQuiz ? "True" : "False"));
    _isTutorialFail = false;
    _answered = false;
    _hasItemReward = false;
    ResetMark();
    if (isQuiz) {
        AudioManager::GetSharedInstance().PlayBGM(static_cast<int>(Enums::BGMType::QUIZ), 1.0f);
        // The tutorial opens the quiz without the found panel, which otherwise blurs the board.
        if (IsTutorialCase() && _blur) _blur->BlurOnOff(true);
        ShowOnly(_quizObject);
        const int c = std::clamp(GameData::GetSelectedCountryIndex(), 0, Constants::COUNTRY_COUNT - 1);
        // A damaged kind still asks a real question of the country (its row is clamped too).
        const int k = std::clamp(GameData::GetTreasureRewardCollection(), 1, Constants::QUIZ_PER_COUNTRY);
        const std::string id = Constants::QUIZ_COUNTRY[c] + std::to_string(k);
        if (LocalizationManager* l10n = L10n()) {
            l10n->SetUIText(Localized(id), _quizScript, false);
            l10n->SetUIText(Localized(id + "_Explain"), _incorrectScript, false);
            l10n->SetLabelLocalization(id + "_Explain", _correctScript, false);
            l10n->SetLabelLocalization(IsTutorialCase() ? "Tuto_Treasure9" : "Quiz_Wrong_Albert",
                                       _incorrectAlbertScript, false);
        }
        if (_incorrectAnswerImage && _OXImageList.size() > 1)
            _incorrectAnswerImage->sprite = _OXImageList[Constants::QUIZ_ANSWER[QuizRow()] ? 0 : 1];
        ShowRewardPicture(_correctRewardImage, QuizRow());
        // Named when the answer is known: the tutorial's wrong answer names the dress differently.
        if (_correctRewardName) _correctRewardName->text.clear();
    } else {
        // The items open straight from the board: the play screen steps back as for the found panel.
        TreasureScreenLinks::Call(_links.setOnOffMainUI, false);
        if (_blur) _blur->BlurOnOff(true);
        ShowOnly(_itemRewardObject);
        const RewardItemType reward = GameData::GetTreasureRewardItemType();
        Debug::Log("rewardItemType : " + ItemTypeName(reward.GetItemType()));
        const char* nameId = ItemNameId(reward.GetItemType());
        if (*nameId == '\0' || reward.GetItemCount() <= 0) {
            // A damaged record: nothing is shown and nothing can be claimed.
            Debug::LogWarning("QuizUIController: the stored item reward (" +
                              std::to_string(static_cast<int>(reward.GetItemType())) + " x " +
                              std::to_string(reward.GetItemCount()) + ") is no treasure item");
            FinishItemGift();
            _itemGift.Reset();
            if (_itemGift.box) _itemGift.box->SetActive(false);
            if (_itemRewardObject) {
                for (Node* part : {_itemRewardImage ? &_itemRewardImage->node() : nullptr,
                                   _itemRewardCountText ? &_itemRewardCountText->node() : nullptr,
                                   _itemName ? &_itemName->node() : nullptr})
                    if (part) part->SetActive(false);
            }
        } else {
            _hasItemReward = true;
            _itemType = reward.GetItemType();
            _itemCount = reward.GetItemCount();
            for (Node* part : {_itemRewardImage ? &_itemRewardImage->node() : nullptr,
                               _itemRewardCountText ? &_itemRewardCountText->node() : nullptr,
                               _itemName ? &_itemName->node() : nullptr})
                if (part) part->SetActive(true);
            if (_itemName) _itemName->SetLocalizationString(nameId);
            if (_itemRewardImage) {
                _itemRewardImage->sprite =
                    SpriteManager::_instance
                        ? SpriteManager::_instance->GetItemSprite(static_cast<int>(_itemType))
                        : nullptr;
            }
            if (_itemRewardCountText) {
                _itemRewardCountText->text = GiftReveal::CountText(_itemCount);
                if (LocalizationManager* l10n = L10n()) _itemRewardCountText->font = l10n->GetCurrentFont();
            }
            PlayItemGift();
        }
    }
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &QuizUIController::BackButtonEvent));
}

void QuizUIController::PlayItemGift() {
    FinishItemGift();
    _itemGiftOpening = true;
    StartRoutine(ItemGift(), "ItemGift");
}

Routine QuizUIController::ItemGift() {
    StartRoutine(_itemGift.Play(_itemCount), "ItemGiftReveal");
    co_await Wait(GiftReveal::kLength);
    _itemGiftOpening = false;
}

void QuizUIController::FinishItemGift() {
    if (!_itemGiftOpening) return;
    _itemGiftOpening = false;
    StopRoutine("ItemGiftReveal");
    StopRoutine("ItemGift");
    _itemGift.Finish(_itemCount);
}

void QuizUIController::OnDisable() {
    FinishItemGift();
    PanelController::OnDisable();
}

void QuizUIController::BackButtonEvent() {
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &QuizUIController::BackButtonEvent));
}

void QuizUIController::OButton() {
    if (_answered) return;
    PlaySound(kTouchSound);
    if (Constants::QUIZ_ANSWER[QuizRow()])
        RightAnswer();
    else
        WrongAnswer();
}

void QuizUIController::XButton() {
    if (_answered) return;
    PlaySound(kTouchSound);
    if (Constants::QUIZ_ANSWER[QuizRow()])
        WrongAnswer();
    else
        RightAnswer();
}

void QuizUIController::WrongAnswer() {
    _answered = true;
    PlaySound("Sounds/New_Sound/QUIZ_INCORRECT");
    ShowOnly(_incorrectObject);
}

void QuizUIController::IncorrectButton() {
    PlaySound(kTouchSound);
    if (IsTutorialCase()) {
        // The first treasure is the player's whatever the answer.
        _isTutorialFail = true;
        RightAnswer();
        return;
    }
    CloseUI();
}

void QuizUIController::ShowRewardPicture(Image* image, int row) {
    if (!image) return;
    image->sprite = RewardPicture(row);
    image->SetNativeSize();
    auto* rect = image->node().GetComponent<RectTransform>();
    // The pictures come at their own resolution: shown filling their place on the card.
    const float side = rect ? std::max(rect->sizeDelta.x, rect->sizeDelta.y) : 0.0f;
    const float scale = side > 0 ? _rewardPictureSize / side : 1.0f;
    image->node().transform.SetLocalScale(Vector3(scale, scale, 1));
}

void QuizUIController::RightAnswer() {
    _answered = true;
    PlaySound("Sounds/New_Sound/QUIZ_CORRECT");
    ShowOnly(_correctObject);
    const int c = std::clamp(GameData::GetSelectedCountryIndex(), 0, Constants::COUNTRY_COUNT - 1);
    const int k = GameData::GetTreasureRewardCollection();
    const int row = QuizRow();
    auto showReward = [this](bool music) {
        if (_correctRewardObject) _correctRewardObject->SetActive(!music);
        if (_correctRewardMusciObject) _correctRewardMusciObject->SetActive(music);
    };
    if (!GameData::GetIsTreasureTutorialClear() && _isTutorialFail) {
        showReward(false);
        ShowRewardPicture(_correctRewardImage, row);
        if (_tutorialRewardOText) {
            if (auto* localized = _tutorialRewardOText->node().GetComponent<TextLocalizationController>())
                localized->SetLocalizationString("Quiz_Wrong");
            else
                SetLabel("Quiz_Wrong", _tutorialRewardOText);
        }
        if (_tutorialRewardOImage && _OXImageList.size() > 1) _tutorialRewardOImage->sprite = _OXImageList[1];
        // The prize card says plainly why a wrong answer wins: Albert gives the first treasure anyway.
        ShowTutorialGift(true);
        SetLabel("Tuto_Treasure9", _correctAlbertScript);
        SetLabel("Collect_Costume2", _correctRewardName);
    } else if (k == 1) {
        Debug::Log("GameData.GetTreasureRewardCollection() " + std::to_string(k));
        showReward(true);
        ShowRewardPicture(_correctRewardCountryImage, row);
        if (LocalizationManager* l10n = L10n()) {
            const std::string& name = Constants::QUIZ_REWARD_NAME[row];
            l10n->SetUIText(Localized(name) + "\n" + Localized(name + "_Info"), _correctRewardMusicName,
                            false);
        }
        GameData::SetFound(Enums::CollectionRewardType::Music, CollectionSlot(c));
    } else if (k == 2 && c == static_cast<int>(Enums::Country::UK_2)) {
        // The treasure manager never hides a costume in UK_2; only a damaged record gets here.
        Debug::LogWarning("QuizUIController: a costume treasure in UK_2 has no dress; nothing is stored");
        showReward(false);
        ShowRewardPicture(_correctRewardImage, row);
        SetLabel(Constants::QUIZ_REWARD_NAME[row], _correctRewardName);
    } else if (k == 2) {
        showReward(false);
        ShowRewardPicture(_correctRewardImage, row);
        // Dress c + 1 is named Collect_Costume(c + 2): the eight dresses end at Collect_Costume8.
        assert(c + 2 <= SpriteManager::COSTUME_COUNT &&
               "UK_2 holds no costume: TreasureManager offers none there");
        SetLabel("Collect_Costume" + std::to_string(c + 2), _correctRewardName);
        GameData::SetFound(Enums::CollectionRewardType::Costume, c + 1);
    } else if (k >= 3 && k <= 5) {
        showReward(false);
        ShowRewardPicture(_correctRewardImage, row);
        SetLabel(Constants::QUIZ_REWARD_NAME[row], _correctRewardName);
        GameData::SetFound(static_cast<Enums::CollectionRewardType>(k - 1), CollectionSlot(c));
    } else {
        Debug::LogWarning("QuizUIController: stored collectible kind " + std::to_string(k) +
                          " is unknown; nothing is stored");
        showReward(false);
    }
    if (TreasureManager::HasInstance()) TreasureManager::GetSharedInstance().ClearTreasure();
    GameData::SaveData(true);
}

void QuizUIController::CorrectButton() {
    Debug::Log("CorrectButton");
    PlaySound(kTouchSound);
    if (!IsTutorialCase()) {
        TreasureScreenLinks::Call(_links.askAgnes, Localized("Game_Finish_Treasure"));
    } else if (auto* tutorial = TreasureTutorialUIController::_instance.Get()) {
        tutorial->SetOnUI(Enums::TreasureTutorialType::InGame_Quiz_End);
    }
    CloseUI();
}

void QuizUIController::ItemRewardButton() {
    Debug::Log("ItemRewardButton");
    PlaySound(kTouchSound);
    if (!_hasItemReward) {
        // Nothing to take: the panel only closes, and the treasure is left as it is.
        CloseUI();
        return;
    }
    _hasItemReward = false;
    // Taken while the present still opens: the items are shown in place as the card closes.
    FinishItemGift();
    GameData::GetItem(_itemType, _itemCount);
    TreasureScreenLinks::Call(_links.refreshItemCount);
    if (TreasureManager::HasInstance()) TreasureManager::GetSharedInstance().ClearTreasure();
    TreasureScreenLinks::Call(_links.askAgnes, Localized("Game_Finish_Treasure"));
    CloseUI();
}

void QuizUIController::CloseUI() {
    ClosePanel();
    AudioManager::GetSharedInstance().PlayBGM(GameData::GetSelectedCountryIndex(), 1.0f);
    TreasureScreenLinks::Call(_links.setTreasureUI, false);
    TreasureScreenLinks::Call(_links.setOnOffMainUI, true);
    TreasureScreenLinks::Call(_links.setTreasureEffectOnOff, false);
    if (_blur) _blur->BlurOnOff(false);
    PlaySound(kCloseSound);
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &QuizUIController::BackButtonEvent));
}
