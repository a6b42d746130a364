#include "scenes/WorldScene.h"

#include "app/LoadingUIPrefab.h"
#include "board/ItemCountUIController.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "rewards/ShopUIController.h"
#include "ui/BlurControllerPrefab.h"
#include "world/CreditUIPrefab.h"
#include "ui/PopupUIPrefab.h"
#include "ui/SystemLoadingUIPrefab.h"
#include "world/WorldMainPrefab.h"
#include "world/WorldMainUIController.h"
#include "world/WorldPrefab.h"
#include "world/WorldUIController.h"

void WorldScene::Build() {
    Node& canvasNode = Node::Create("Canvas");
    canvasNode.AddComponent<Canvas>();
    canvasNode.AddComponent<RectTransform>().Stretch();
    // The screen starts before the globe, so the globe's start can hide what it needs to.
    Node& worldUi = Node::Create("WorldUI", &canvasNode);
    worldUi.AddComponent<RectTransform>().Stretch();
    WorldMainUIController& main = WorldMainPrefab::Create(worldUi);
    WorldMainPrefab::AddTreasureMarks(main, WorldPrefab::Create());
    worldUi.AddComponent<WorldUIController>();
    CreditUIPrefab::Create(canvasNode);
    ShopUIController& shop = ShopUIController::Create(canvasNode);
    shop._hideUI = main._rootObject;
    ItemCountUIController::Create(canvasNode);
    shop._showReward = [](const RewardItem& reward) {
        if (auto* popup = ItemCountUIController::_instance.Get()) popup->SetOnUI({reward});
    };
    PopupUIPrefab::Create(canvasNode);
    LoadingUIPrefab::Create(canvasNode);
    SystemLoadingUIPrefab::Create(canvasNode);
    BlurControllerPrefab::Create(canvasNode);
}
