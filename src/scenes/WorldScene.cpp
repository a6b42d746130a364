#include "scenes/WorldScene.h"

#include "app/LoadingUIPrefab.h"
#include "art/SpriteManager.h"
#include "board/ItemCountUIController.h"
#include "collection/BuildingDetailController.h"
#include "collection/BuildingInfoController.h"
#include "collection/CollectionUIController.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "rewards/ShopUIController.h"
#include "story/AgnesUIPrefab.h"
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
    Node::Create("SpriteManager").AddComponent<SpriteManager>();
    BuildingInfoController::Create(canvasNode);
    BuildingDetailController::Create(canvasNode);
    CollectionUIController::Create(canvasNode);
    main._openBuildingInfo = [] {
        if (auto* info = BuildingInfoController::_instance.Get()) info->SetOnUI();
    };
    main._openCollection = [] {
        if (auto* collection = CollectionUIController::_instance.Get()) collection->SetOnUI();
    };
    // Agnes's hints over the panels that ask for them.
    AgnesUIPrefab::Create(canvasNode);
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
