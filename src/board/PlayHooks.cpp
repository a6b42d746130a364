#include "board/PlayHooks.h"

void PlayHooks::ResetAll() {
    SettingUIController::SetOnUI.fn = nullptr;
}
