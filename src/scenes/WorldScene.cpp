#include "scenes/WorldScene.h"

#include "app/LoadingUIPrefab.h"
#include "app/SettingUIController.h"
#include "art/SpriteManager.h"
#include "collection/BuildingDetailController.h"
#include "collection/BuildingInfoController.h"
#include "collection/CollectionUIController.h"
#include "photo/PhotoUIController.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/TreasureLinks.h"
#include "treasure/TreasureTutorialUIController.h"
#include "rewards/ShopUIController.h"
#include "story/AgnesUIController.h"
#include "story/AgnesUIPrefab.h"
#include "ui/BlurController.h"
#include "ui/BlurControllerPrefab.h"
#include "ui/PopupUIPrefab.h"
#include "ui/SystemLoadingUIPrefab.h"
#include "world/CreditUIController.h"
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
    // The world's back handler (its start clears the list) goes on before the globe's start can
    // open the treasure tutorial, whose handler must stay on top.
    worldUi.AddComponent<WorldUIController>();
    Node::Create("SpriteManager").AddComponent<SpriteManager>();
    // The screens live as long as the scene, so their calls hold them by reference.
    BuildingInfoController& info = BuildingInfoController::Create(canvasNode);
    BuildingDetailController::Create(canvasNode);
    CollectionUIController& collection = CollectionUIController::Create(canvasNode);
    main._openBuildingInfo = [&info] { info.SetOnUI(); };
    main._openCollection = [&collection] { collection.SetOnUI(); };
    WorldMainPrefab::AddTreasureMarks(main, WorldPrefab::Create());
    TreasureTutorialUIController::Create(worldUi, TreasureTutorialUIController::kWorldSkipPosition)._links =
        TreasureLinks::World();
    SettingUIController& settings = SettingUIController::Create(canvasNode);
    CreditUIController& credits = CreditUIPrefab::Create(canvasNode);
    settings._openCredits = [&credits] { credits.SetOnUI(); };
    ShopUIController& shop = ShopUIController::Create(canvasNode);
    shop._hideUI = main._rootObject;
    PhotoUIController& album = PhotoUIController::Create(canvasNode);
    main._onPhotoLibrary = [&album] { album.SetOnUI(); };
    // Agnes's hints over the album and the collection; her dresses come from the sprite list.
    AgnesUIPrefab::Create(canvasNode);
    PopupUIPrefab::Create(canvasNode);
    LoadingUIPrefab::Create(canvasNode);
    SystemLoadingUIPrefab::Create(canvasNode);
    BlurController& blur = BlurControllerPrefab::Create(canvasNode);
    settings._opener = {[&main, &blur] {
                            main.HideUI(true);
                            blur.BlurOnOff(true);
                        },
                        [&main, &blur] {
                            main.HideUI(false);
                            blur.BlurOnOff(false);
                        }};
}
