#include "world/WorldHooks.h"

void WorldHooks::ResetAll() {
    ShopUIController::SetOnUI = nullptr;
    CollectionUIController::SetOnUI = nullptr;
    PhotoUIController::SetOnUI = nullptr;
    SettingUIController::SetOnUI = nullptr;
    BuildingInfoController::SetOnUI = nullptr;
    TreasureTutorialUIController::SetOnUI = nullptr;
}
