#include "collection/CollectionUIController.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "collection/CollectionKit.h"
#include "collection/CostumeTabController.h"
#include "collection/MusicTabController.h"
#include "collection/TreasureTabController.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/AndroidBackButtonManager.h"
#include "world/WorldMainUIController.h"

namespace {

using Callback = AndroidBackButtonManager::VoidCallback;

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

}  // namespace

void CollectionUIController::Start() {
    for (size_t i = 0; i < _buttonObject.size(); ++i) {
        const int index = static_cast<int>(i);
        _buttonObject[i]->AddListener([this, index] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            _type = static_cast<Enums::CollectionType>(index);
            SetTapUI(index);
        });
    }
    if (auto* world = _screens.world.Get()) _hideUI = world->_rootObject.Get();
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            CloseUI();
        });
    if (_cheatButton)
        _cheatButton->AddListener([this] {
            PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
            UnlockAll();
        });
    CloseOnStart();
}

void CollectionUIController::SetOnUI() {
    SetOnPanel(true);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &CollectionUIController::BackButtonEvent));
    CollectionKit::FitCloseCross(_closeButtonRect);
    _screens.ShowMainUI(false);
    _screens.BlurScene(true);
    RefreshTabs();
}

void CollectionUIController::RefreshTabs() {
    if (auto* music = MusicTabController::_instance.Get()) music->CheckUnlockedMusic();
    if (auto* treasure = TreasureTabController::_instance.Get()) treasure->RefreshCollectionItem();
}

void CollectionUIController::PlaySceneMusic() const {
    if (_screens.InWorld())
        AudioManager::GetSharedInstance().PlayBGM(Constants::COUNTRY_COUNT);
    else if (_screens.InGame())
        AudioManager::GetSharedInstance().PlayBGM(GameData::GetSelectedCountryIndex());
}

void CollectionUIController::SetTapUI(int index) {
    SetOnAngnePopUp(false, "");
    if (index != static_cast<int>(Enums::CollectionType::Music)) {
        if (auto* music = MusicTabController::_instance.Get()) music->ResetUI();
        PlaySceneMusic();
    }
    const int chosenIndex = std::max(index, 0);
    CollectionKit::HighlightTab(_buttonObject, _buttonSelectObject, chosenIndex);
    const auto chosen = static_cast<size_t>(chosenIndex);
    for (Node* content : _contentObjectList) content->SetActive(false);
    if (chosen < _contentObjectList.size()) _contentObjectList[chosen]->SetActive(true);
    RefreshTabs();
}

void CollectionUIController::SetOnAngnePopUp(bool isOn, std::string_view text) {
    CollectionKit::AgnesNotice(_screens, isOn, text);
}

void CollectionUIController::CloseUI() {
    ClosePanel();
    _screens.ShowMainUI(true);
    PlaySceneMusic();
    if (auto* music = MusicTabController::_instance.Get()) music->ResetUI();
    SetOnAngnePopUp(false, "");
    _screens.BlurScene(false);
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &CollectionUIController::BackButtonEvent));
}

void CollectionUIController::UnlockAll() {
    GameData::SetAllFound();
    RefreshTabs();
    if (auto* costume = CostumeTabController::_instance.Get()) costume->CheckCostumes();
}
