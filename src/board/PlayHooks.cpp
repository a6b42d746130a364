#include "board/PlayHooks.h"

void PlayHooks::ResetAll() {
    PhotoUIController::SetOnUI.fn = nullptr;
    CaptureUIController::SetOnUI.fn = nullptr;
    SettingUIController::SetOnUI.fn = nullptr;
    TreasureTutorialUIController::SetOnUI.fn = nullptr;
}
