#include "board/StartItemUIController.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "board/BuildingSpriteList.h"
#include "board/PlaySceneManager.h"
#include "board/PlaySceneUIController.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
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

void SceneBlur(bool isOn) {
    if (BlurController::_instance) BlurController::_instance->BlurOnOff(isOn);
}

}  // namespace

void StartItemUIController::SetPlayContext(const PlayContext& play) {
    _play = play;
    if (auto* session = _play.session.Get()) session->AddListener(*this);
}

void StartItemUIController::OnDestroy() {
    if (auto* session = _play.session.Get()) session->RemoveListener(*this);
}

void StartItemUIController::MainUI(bool isOn) {
    if (auto* screen = _play.screen.Get()) screen->SetOnOffMainUI(isOn);
}

void StartItemUIController::Start() {
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            CloseUI();
        });
    if (_useButton) _useButton->AddListener([this] { UseButtonEvent(); });
    CloseOnStart();
}

int StartItemUIController::BoostTier() {
    const int country = GameData::GetSelectedCountryIndex();
    return std::max(
        1, std::min(GameData::GetCountryFoundTier(country), Constants::GetCountryLandmarkTier(country) - 1));
}

void StartItemUIController::SetOnUI() {
    SetOnPanel(true);
    PlaySound("Sounds/New_Sound/ITEM_START_BOOST");
    MainUI(false);
    SceneBlur(true);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &StartItemUIController::BackButtonEvent));
    const int country = GameData::GetSelectedCountryIndex();
    const int i = BoostTier() - 1;
    if (_buildingImage) {
        _buildingImage->sprite = BuildingSpriteList::Picture(country, i);
        _buildingImage->SetNativeSize();
    }
    if (LocalizationManager::HasInstance()) {
        auto& l10n = LocalizationManager::GetSharedInstance();
        std::string line = l10n.GetLocalizedString("Game_Start").value_or("");
        line = LocalizationManager::ReplaceAll(line, "*", std::to_string(i + 1));
        line = LocalizationManager::ReplaceAll(line, "@",
                                               l10n.GetBuildingName(GameData::GetSelectedCountry(), i + 1));
        l10n.SetUIText(line, _scriptText, false);
        l10n.SetUIText("x 1", _usedItemCountText, false);
    }
    RefreshCount();
}

void StartItemUIController::RefreshCount() {
    if (!LocalizationManager::HasInstance()) return;
    LocalizationManager::GetSharedInstance().SetLabelLocalizationWithReplace(
        "Game_Start_Hold", _itemCountText, "*",
        std::to_string(GameData::GetItemCount(Enums::ItemType::StartBoost)), false);
}

void StartItemUIController::SetOnOffUI(bool isOn) {
    node().SetActive(isOn);
    RefreshCount();
}

void StartItemUIController::CloseUI() {
    ClosePanel();
    if (auto* session = _play.session.Get()) session->BoardSetting(false, 0);
    MainUI(true);
    SceneBlur(false);
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &StartItemUIController::BackButtonEvent));
}

void StartItemUIController::UseButtonEvent() {
    PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
    if (GameData::GetItemCount(Enums::ItemType::StartBoost) <= 0) {
        if (auto* shop = ShopUIController::_instance.Get()) shop->SetOnUI(Enums::ShopType::StartBoost);
        return;
    }
    GameData::UseItem(Enums::ItemType::StartBoost, 1);
    CloseImmediate();
    if (auto* session = _play.session.Get()) session->BoardSetting(true, BoostTier());
    MainUI(true);
    SceneBlur(false);
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &StartItemUIController::BackButtonEvent));
}
