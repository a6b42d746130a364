#include "board/BoardHooks.h"

void BoardHooks::ResetAll() {
    BuildingInfoController::FindNewBuilding.fn = nullptr;
}
