#include "board/PlayHooks.h"

void PlayHooks::ResetAll() {
    CollectionUIController::SetOnUI.fn = nullptr;
    PhotoUIController::SetOnUI.fn = nullptr;
    CaptureUIController::SetOnUI.fn = nullptr;
    SettingUIController::SetOnUI.fn = nullptr;
    BuildingInfoController::SetOnUI.fn = nullptr;
    BuildingDetailController::SetOnUI.fn = nullptr;
    TreasureTutorialUIController::SetOnUI.fn = nullptr;
}
