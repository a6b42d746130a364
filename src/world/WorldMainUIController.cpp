#include "world/WorldMainUIController.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "app/LoadingUIController.h"
#include "localization/LocalizationManager.h"
#include "localization/TextLocalizationController.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"
#include "treasure/TreasureManager.h"
#include "world/SpriteChangeController.h"
#include "world/WorldManager.h"

namespace {

constexpr Color kDotEnabledColor{1, 1, 1, 1};
constexpr Color kDotDisabledColor{1, 1, 1, 96.0f / 255.0f};
constexpr const char* kTapSound = "Sounds/New_Sound/UI_BUTTON_TOUCH";
constexpr const char* kMoveSound = "Sounds/SFX/Bld_move";

void PlaySound(const char* path) { AudioManager::GetSharedInstance().PlaySimpleSound(path); }

template <class T>
void Show(const Ref<T>& ref, bool on) {
    if (ref) ref->node().SetActive(on);
}
void Show(const Ref<Node>& ref, bool on) {
    if (ref) ref->SetActive(on);
}

void Wire(const Ref<Button>& button, std::function<void()> action) {
    if (!button) return;
    button->RemoveAllListeners();
    button->AddListener(std::move(action));
}

}  // namespace

void WorldMainUIController::Awake() {
    _treasureNotice =
        TreasureManager::AddNoticeListener(TreasureManager::Notice::WorldMap, [this] { SetTreasureUI(); });
    const float width = static_cast<float>(std::max(1, Screen::width()));
    _screenWidthRatio = Canvas::FullRect().width / width;
}

void WorldMainUIController::OnDestroy() {
    TreasureManager::RemoveNoticeListener(_treasureNotice);
}

void WorldMainUIController::Start() {
    Show(_buildingNotiImage, false);
    Show(_collectionNotiImage, false);
    WireButtons();
    const int clear = GameData::GetClearCountryIndex();
    _selectedCountryIndex = GameData::GetClearCountry() == Enums::Country::UK_2
                                ? GameData::GetSelectedCountryIndex()
                                : std::min(clear + 1, Constants::COUNTRY_COUNT - 1);
    SetCountryButtonState(_selectedCountryIndex);
    SetTreasureUI();
}

void WorldMainUIController::WireButtons() {
    Wire(_shopButton, [this] {
        PlaySound(kTapSound);
        if (_openShop) _openShop();
    });
    Wire(_collectionButton, [this] {
        PlaySound(kTapSound);
        if (_openCollection) _openCollection();
    });
    Wire(_photoLibraryButton, [this] {
        PlaySound(kTapSound);
        if (_onPhotoLibrary) _onPhotoLibrary();
    });
    Wire(_settingButton, [this] {
        PlaySound(kTapSound);
        if (_openSettings) _openSettings();
    });
    Wire(_buildingInfoButton, [this] {
        PlaySound(kTapSound);
        if (_openBuildingInfo) _openBuildingInfo();
    });
    Wire(_treasurePopupButton, [this] {
        PlaySound(kTapSound);
        MoveTreasureCountry();
    });
    Wire(_leftButton, [this] {
        PlaySound(kMoveSound);
        MoveLeftCountry();
    });
    Wire(_rightButton, [this] {
        PlaySound(kMoveSound);
        MoveRightCountry();
    });
    Wire(_playButton, [this] { PlayButtonEvent(); });
    Wire(_playLockButton, [this] { PlayLockButtonEvent(); });
    Wire(_cheatDeleteButton, [this] { CheatDeleteEvent(); });
}

void WorldMainUIController::Update() {
    if (ticktock < 1.0f) {
        ticktock += Time::deltaTime();
    } else {
        ticktock = 0;
        if (TreasureManager::HasInstance()) {
            TreasureManager& treasure = TreasureManager::GetSharedInstance();
            treasure.GetLeftTime(_treasurePopupTimerText.Get());
            for (const Ref<Text>& timer : _treasureItemTimerText) treasure.GetLeftTime(timer.Get());
        }
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow)) MoveLeftCountry();
    if (Input::GetKeyDown(KeyCode::RightArrow)) MoveRightCountry();
}

void WorldMainUIController::SetDots(int enabledDot) {
    for (int i = 0; i < static_cast<int>(_countryIndexDotImage.size()); ++i) {
        if (const Ref<Image>& dot = _countryIndexDotImage[static_cast<size_t>(i)]) {
            dot->color = i == enabledDot ? kDotEnabledColor : kDotDisabledColor;
        }
    }
}

void WorldMainUIController::SetCountryButtonState(int index) {
    if (_countryNameText) {
        if (auto* label = _countryNameText->node().GetComponent<TextLocalizationController>()) {
            label->SetLocalizationString("Country_" + std::to_string(index));
        }
    }
    const int clear = GameData::GetClearCountryIndex();
    // Once the USA is cleared the UK is behind the player: its dot goes and the return takes the last.
    SetDots(clear > 5 ? index - 1 : index);
    const bool locked = clear + 1 < index;
    Show(_playButtonObject, !locked);
    Show(_playLockButtonObject, locked);
}

void WorldMainUIController::MoveRightCountry() {
    Debug::Log("MoveRightCountry");
    if (GameData::GetClearCountryIndex() > 5) {
        _selectedCountryIndex = std::min(8, _selectedCountryIndex + 1);
        if (_selectedCountryIndex == 8) _selectedCountryIndex = 1;
    } else {
        _selectedCountryIndex = std::min(7, _selectedCountryIndex + 1);
        if (_selectedCountryIndex == 7) _selectedCountryIndex = 0;
    }
    SetCountryButtonState(_selectedCountryIndex);
    if (WorldManager::_instance) WorldManager::_instance->SetFocusingCountry(_selectedCountryIndex);
}

void WorldMainUIController::MoveLeftCountry() {
    Debug::Log("MoveLeftCountry");
    if (GameData::GetClearCountryIndex() > 5) {
        _selectedCountryIndex = std::max(0, _selectedCountryIndex - 1);
        if (_selectedCountryIndex == 0) _selectedCountryIndex = 7;
    } else {
        _selectedCountryIndex = std::max(-1, _selectedCountryIndex - 1);
        if (_selectedCountryIndex == -1) _selectedCountryIndex = 6;
    }
    SetCountryButtonState(_selectedCountryIndex);
    if (WorldManager::_instance) WorldManager::_instance->SetFocusingCountry(_selectedCountryIndex);
}

void WorldMainUIController::MoveTreasureCountry() {
    if (!TreasureManager::HasInstance()) return;
    _selectedCountryIndex = std::clamp(TreasureManager::GetSharedInstance().GetSelectedCountry(), 0, 7);
    SetCountryButtonState(_selectedCountryIndex);
    if (WorldManager::_instance) WorldManager::_instance->SetFocusingCountry(_selectedCountryIndex);
}

void WorldMainUIController::SetTreasureUI() {
    const bool hasLocalization = LocalizationManager::HasInstance();
    if (_treasurePopupScript && hasLocalization) {
        _treasurePopupScript->font = LocalizationManager::GetSharedInstance().GetCurrentFont();
    }
    for (const Ref<Node>& mark : _treasureItemList) Show(mark, false);
    const TreasureManager* treasure = TreasureManager::HasInstance() ? &TreasureManager::GetSharedInstance() : nullptr;
    if (!treasure || !treasure->IsLive()) {
        Show(_treasurePopupObject, false);
        Show(_treasureItemObject, false);
        return;
    }
    const int country = std::clamp(treasure->GetSelectedCountry(), 0, Constants::COUNTRY_COUNT - 1);
    Show(_treasurePopupObject, true);
    if (_treasurePopupScript && hasLocalization) {
        const LocalizationManager& texts = LocalizationManager::GetSharedInstance();
        std::string line = texts.GetLocalizedString("Main_Treasure").value_or("");
        const std::string name = texts.GetLocalizedString("Country_" + std::to_string(country)).value_or("");
        const std::string building =
            texts.GetBuildingName(static_cast<Enums::Country>(country), treasure->GetSelectedTier());
        std::string filled;
        for (char ch : line) {
            if (ch == '*') filled += name;
            else if (ch == '@') filled += building;
            else filled += ch;
        }
        _treasurePopupScript->text = filled;
    }
    Show(_treasureItemObject, true);
    if (country < static_cast<int>(_treasureItemList.size())) Show(_treasureItemList[static_cast<size_t>(country)], true);
    treasure->GetLeftTime(_treasurePopupTimerText.Get());
    for (const Ref<Text>& timer : _treasureItemTimerText) treasure->GetLeftTime(timer.Get());
}

void WorldMainUIController::SetOnOffUI(bool isOn) {
    _selectedCountryIndex = GameData::GetSelectedCountryIndex();
    SetCountryButtonState(_selectedCountryIndex);
    Show(_swipeImage, isOn);
}

void WorldMainUIController::HideUI(bool isHide) { Show(_rootObject, !isHide); }

void WorldMainUIController::SetTreasureTutorialOnOffUI(bool isOn) { Show(_playButtonObject, isOn); }

void WorldMainUIController::SetTreasureTutorialCountryButtonState() {
    if (_countryNameText) {
        if (auto* label = _countryNameText->node().GetComponent<TextLocalizationController>()) {
            label->SetLocalizationString("Country_0");
        }
    }
    SetDots(0);
}

void WorldMainUIController::PlayButtonEvent() {
    PlaySound("Sounds/New_Sound/GAME_START_BUTTON");
    if (LoadingUIController::_instance) LoadingUIController::_instance->SetOnUI();
    GameData::SetSelectedCountry(_selectedCountryIndex);
    GameData::SetNextScene(Enums::SceneType::IN_GAME_SCENE);
    SceneManager::LoadSceneAsync(static_cast<int>(Enums::SceneType::LOADING_SCENE));
}

void WorldMainUIController::PlayLockButtonEvent() {
    PlaySound(kTapSound);
    if (_playLockButtonObject) {
        if (auto* animation = _playLockButtonObject->GetComponent<Animation>()) animation->Play("PlayButtonGuide_Locked");
    }
    if (_playLockMessage) {
        _playLockMessage->SetActive(true);
        if (auto* animation = _playLockMessage->GetComponent<Animation>()) {
            animation->Play("PlayButtonUnlock_WarningMessage");
        }
    }
}

void WorldMainUIController::CheatDeleteEvent() {
    GameData::ResetData();
    GameData::SetIsTermAgree(true);
    SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

void WorldMainUIController::PlayCountrySelectButtonUnlockAction() { StartRoutine(UnlockAction(), "UnlockAction"); }

Routine WorldMainUIController::UnlockAction() {
    Show(_swipeImage, false);
    if (_buttonSpriteChangeCtrl) _buttonSpriteChangeCtrl->SetSprite(1, true);
    if (_countrySelectButton) _countrySelectButton->interactable = false;
    co_await Wait(0.5);
    if (_buttonUnlockAni) _buttonUnlockAni->Play("CountrySelect_Unlock");
    co_await Wait(2.0);
    PlaySound("Sounds/SFX/UI_unlockcountry");
    if (_buttonSpriteChangeCtrl) _buttonSpriteChangeCtrl->SetSprite(0, true);
    if (_countrySelectButton) _countrySelectButton->interactable = true;
    Show(_swipeImage, true);
}

void WorldMainUIController::OnBeginDrag(const PointerEventData& e) {
    Debug::Log("OnBeginDrag");
    _oldPosX = e.position.x * _screenWidthRatio;
}

void WorldMainUIController::OnDrag(const PointerEventData& e) {
    Debug::Log("OnDrag");
    const float x = e.position.x * _screenWidthRatio;
    _deltaX = _oldPosX - x;
    _oldPosX = x;
    if (WorldManager::_instance) _selectedCountryIndex = WorldManager::_instance->GetNearestCountry();
    SetCountryButtonState(_selectedCountryIndex);
}

void WorldMainUIController::OnDragEnd(const PointerEventData& /*e*/) {
    Debug::Log("OnDragEnd");
    if (_deltaX < -20.0f || _deltaX > 20.0f) {
        _selectedCountryIndex = _deltaX < 0 ? std::max(0, _selectedCountryIndex - 1)
                                            : std::min(7, _selectedCountryIndex + 1);
        SetCountryButtonState(_selectedCountryIndex);
        if (WorldManager::_instance) WorldManager::_instance->SetFocusingCountry(_selectedCountryIndex);
        PlaySound(kMoveSound);
    } else if (WorldManager::_instance) {
        WorldManager::_instance->SetFocusingCountry(WorldManager::_instance->GetNearestCountry());
    }
}
