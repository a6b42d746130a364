#include "board/BoardHooks.h"

void BoardHooks::ResetAll() {
    BuildingInfoController::FindNewBuilding.fn = nullptr;
    TreasureTutorialUIController::SetOnUI.fn = nullptr;
    FoundTreasureUIController::SetOnUI.fn = nullptr;
    QuizUIController::SetOnUI.fn = nullptr;
}
