#include "board/MagicStickUIController.h"

#include "audio/AudioManager.h"
#include "board/BlockController.h"
#include "board/BuildingSpriteList.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "board/PlaySceneUIController.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ShopUIController.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/BlurController.h"

namespace {

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

using Callback = AndroidBackButtonManager::VoidCallback;

}  // namespace

int MagicStickUIController::UseCount(int tier) {
    switch (tier) {
        case 10:
            return 2;
        case 11:
            return 4;
        case 12:
            return 7;
        case 13:
            return 12;
        case 14:
            return 20;
        default:
            return 1;
    }
}

void MagicStickUIController::SetPlayContext(const PlayContext& play) {
    _play = play;
    if (auto* session = _play.session.Get()) session->AddListener(*this);
}

void MagicStickUIController::OnDestroy() {
    if (auto* session = _play.session.Get()) session->RemoveListener(*this);
}

void MagicStickUIController::Start() {
    if (_useButton) _useButton->AddListener([this] { UseButtonEvent(); });
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            CloseUI();
        });
    CloseOnStart();
}

void MagicStickUIController::SetOnUI(BlockController* block) {
    if (!block) return;
    SetOnPanel(true);
    PlaySound("Sounds/SFX/UI_popup");
    if (BlurController::_instance) BlurController::_instance->BlurOnOff(true);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &MagicStickUIController::BackButtonEvent));
    _block = block;
    const int country = GameData::GetSelectedCountryIndex();
    const PlayBoardController* board = _play.board.Get();
    const int tier = board ? board->TierOf(*block) : block->GetTier();
    if (_prevImage) {
        _prevImage->sprite = BuildingSpriteList::Picture(country, tier - 1);
        _prevImage->SetNativeSize();
    }
    if (_tierUpImage) {
        _tierUpImage->sprite = BuildingSpriteList::Picture(country, tier);
        _tierUpImage->SetNativeSize();
    }
    _useCount = UseCount(tier);
    if (LocalizationManager::HasInstance()) {
        auto& l10n = LocalizationManager::GetSharedInstance();
        l10n.SetLabelLocalizationWithReplace("Game_Start_Hold", _itemCount, "*",
                                             std::to_string(GameData::GetItemCount(Enums::ItemType::TierUp)),
                                             false);
        l10n.SetUIText("x" + std::to_string(_useCount), _usedItemCount, false);
    }
}

void MagicStickUIController::SetOnOffUI(bool isOn) {
    node().SetActive(isOn);
    if (LocalizationManager::HasInstance())
        LocalizationManager::GetSharedInstance().SetLabelLocalizationWithReplace(
            "Game_Start_Hold", _itemCount, "*",
            std::to_string(GameData::GetItemCount(Enums::ItemType::TierUp)), false);
}

void MagicStickUIController::CloseUI() {
    ClosePanel();
    if (auto* session = _play.session.Get()) session->SetIsMagicStickMode(false);
    if (BlurController::_instance) BlurController::_instance->BlurOnOff(false);
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &MagicStickUIController::BackButtonEvent));
}

void MagicStickUIController::UseButtonEvent() {
    PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
    BlockController* block = _block.Get();
    PlaySceneManager* session = _play.session.Get();
    PlayBoardController* board = _play.board.Get();
    if (!block || !session || !board) return;
    if (GameData::GetItemCount(Enums::ItemType::TierUp) < _useCount) {
        // The shop shows the top strip again when it closes; without a shop it stays.
        ShopUIController* shop = ShopUIController::_instance.Get();
        if (!shop) return;
        if (auto* screen = _play.screen.Get()) screen->SetTopUIHide(false);
        shop->SetOnUI(Enums::ShopType::TierUp);
        return;
    }
    PlaySound("Sounds/New_Sound/ITEM_MAGICSTICK");
    GameData::UseItem(Enums::ItemType::TierUp, _useCount);
    if (auto* screen = _play.screen.Get()) {
        screen->RefreshItemCount();
        screen->SetOffSkillInfoUI();
    }
    session->SetOnOffEvolveMode(false);
    board->PlusOneTier(block);
    session->ApplyMagicStick(block);
    board->SaveCurrentBlockState();
    board->WriteResumeData();
    board->SetOffMode();
    session->SetIsSkillMode(false);
    Services::Analytics().LogEvent("UseMagicWand",
                                   {{"Country_Index", GameData::GetSelectedCountryIndex()},
                                    {"Country_Name", Enums::CountryName(GameData::GetSelectedCountry())},
                                    {"Building_Index", board->TierOf(*block)}});
    CloseUI();
}
