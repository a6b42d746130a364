#include "world/WorldUIController.h"

#include <string>

#include "data/GameData.h"
#include "app/LoadingUIController.h"
#include "localization/LocalizationManager.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"
#include "world/WorldMainUIController.h"

namespace {

std::string Localized(std::string_view id) {
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or(std::string(id));
}

}  // namespace

void WorldUIController::Start() {
    AndroidBackButtonManager& back = AndroidBackButtonManager::GetSharedInstance();
    back.ClearBackButtonEvent();
    back.SetBackButtonEvent(AndroidBackButtonManager::VoidCallback::Of(*this, &WorldUIController::BackButtonEvent));
}

void WorldUIController::SetOnContinuePopupUI(float delay) { StartRoutine(DelayContinuePopup(delay), "DelayContinuePopup"); }

Routine WorldUIController::DelayContinuePopup(float delay) {
    co_await Wait(delay);
    if (!_popup) co_return;
    _popup->SetOnPopupUI(
        Localized("Pop_Caution_Title"), Localized("Pop_Caution_Continue"), Localized("Button_Yes"),
        Localized("Button_No"), [this] { ContinueYes(); }, [this] { ContinueNo(); }, {});
}

void WorldUIController::ContinueYes() {
    GameData::SetIsContinuousPlay(true);
    if (LoadingUIController::_instance) LoadingUIController::_instance->SetOnUI();
    GameData::SetNextScene(Enums::SceneType::IN_GAME_SCENE);
    SceneManager::LoadSceneAsync(static_cast<int>(Enums::SceneType::LOADING_SCENE));
}

void WorldUIController::ContinueNo() {
    GameData::ClearPrevData();
    // Nothing of the abandoned board may come back on the next start.
    GameData::SavePrevData();
    if (GameData::GetCutSceneCount() == 3 && !GameData::GetIsTreasureTutorialClear()) {
        if (WorldMainUIController::_instance) WorldMainUIController::_instance->SetTreasureTutorialOnOffUI(false);
        if (_openTreasureTutorial) _openTreasureTutorial();
    }
}

void WorldUIController::SetOnOffCountrySelectUI(bool isOn) {
    if (WorldMainUIController::_instance) WorldMainUIController::_instance->SetOnOffUI(isOn);
}

void WorldUIController::BackButtonEvent() {
    if (!_popup) return;
    _popup->SetOnPopupUI(Localized("Pop_Quit_Title"), Localized("Pop_Quit_Text"), Localized("Button_Yes"),
                         Localized("Button_No"), [] { Application::Quit(); }, {}, {});
}
