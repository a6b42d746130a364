#include "board/BoardHooks.h"

void BoardHooks::ResetAll() {
    TreasureTutorialUIController::SetOnUI.fn = nullptr;
    FoundTreasureUIController::SetOnUI.fn = nullptr;
    QuizUIController::SetOnUI.fn = nullptr;
}
