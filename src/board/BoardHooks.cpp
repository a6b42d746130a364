#include "board/BoardHooks.h"

void BoardHooks::ResetAll() {
    PlaySceneUIController::SetBuildingInfoButtonState.fn = nullptr;
    PlaySceneUIController::SetItemButtonInteractable.fn = nullptr;
    BuildingInfoController::FindNewBuilding.fn = nullptr;
    TreasureManager::GetIsTreasure.fn = nullptr;
    TreasureManager::GetIsClear.fn = nullptr;
    TreasureManager::GetIsCollection.fn = nullptr;
    TreasureManager::GetSelectedCountry.fn = nullptr;
    TreasureManager::GetSelectedTier.fn = nullptr;
    PlaySceneManager::SetIsQuizMode.fn = nullptr;
    PlaySceneManager::SetOnOffInput.fn = nullptr;
    TutorialUIController::GetIndex.fn = nullptr;
    EffectManager::PlayUndoEffect.fn = nullptr;
    EffectManager::PlayClearLowTierEffect.fn = nullptr;
}
