#include "scenes/WorldScene.h"

#include "app/LoadingUIPrefab.h"
#include "art/SpriteManager.h"
#include "board/ItemCountUIController.h"
#include "photo/PhotoUIController.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "rewards/ShopUIController.h"
#include "story/AgnesUIController.h"
#include "story/AgnesUIPrefab.h"
#include "ui/BlurControllerPrefab.h"
#include "ui/PopupUIPrefab.h"
#include "ui/SystemLoadingUIPrefab.h"
#include "world/CreditUIPrefab.h"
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
    PhotoUIController::Create(canvasNode);
    main._onPhotoLibrary = [] {
        if (auto* album = PhotoUIController::_instance.Get()) album->SetOnUI();
    };
    // Agnes's hints over the album; her dresses come from the sprite list.
    AgnesUIPrefab::Create(canvasNode).node().SetActive(false);
    Node::Create("SpriteManager").AddComponent<SpriteManager>();
    PopupUIPrefab::Create(canvasNode);
    LoadingUIPrefab::Create(canvasNode);
    SystemLoadingUIPrefab::Create(canvasNode);
    BlurControllerPrefab::Create(canvasNode);
}
