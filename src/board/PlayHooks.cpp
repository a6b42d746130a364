#include "board/PlayHooks.h"

void PlayHooks::ResetAll() {
    ShopUIController::SetOnUI.fn = nullptr;
    CollectionUIController::SetOnUI.fn = nullptr;
    SettingUIController::SetOnUI.fn = nullptr;
    BuildingInfoController::SetOnUI.fn = nullptr;
    BuildingDetailController::SetOnUI.fn = nullptr;
    CutSceneUIController::SetCutScene.fn = nullptr;
    TutorialUIController::SetOnUI.fn = nullptr;
    TutorialUIController::NextUI.fn = nullptr;
    TutorialUIController::GetStep.fn = nullptr;
    TutorialUIController::OnTutorialMove.fn = nullptr;
    TreasureTutorialUIController::SetOnUI.fn = nullptr;
}
