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
#include "ui/PopupUIController.h"
#include "ui/PopupUIPrefab.h"
#include "ui/SystemLoadingUIPrefab.h"
#include "world/CreditUIController.h"
#include "world/CreditUIPrefab.h"
#include "world/WorldMainPrefab.h"
#include "world/WorldMainUIController.h"
#include "world/WorldManager.h"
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
    WorldUIController& worldUiController = worldUi.AddComponent<WorldUIController>();
    SpriteManager& sprites = Node::Create("SpriteManager").AddComponent<SpriteManager>();
    // The screens live as long as the scene, so their calls hold them by reference.
    BuildingInfoController& info = BuildingInfoController::Create(canvasNode);
    BuildingDetailController& detail = BuildingDetailController::Create(canvasNode);
    CollectionUIController& collection = CollectionUIController::Create(canvasNode);
    main._openBuildingInfo = [&info] { info.SetOnUI(); };
    main._openCollection = [&collection] { collection.SetOnUI(); };
    WorldManager& globe = WorldPrefab::Create();
    WorldMainPrefab::AddTreasureMarks(main, globe);
    TreasureTutorialUIController& treasureTutorial =
        TreasureTutorialUIController::Create(worldUi, TreasureTutorialUIController::kWorldSkipPosition);
    treasureTutorial._links = TreasureLinks::World(main, globe);
    treasureTutorial._sprites = sprites;
    const auto openTreasureTutorial = [&treasureTutorial] {
        treasureTutorial.SetOnUI(Enums::TreasureTutorialType::MainWorld);
    };
    globe._openTreasureTutorial = openTreasureTutorial;
    worldUiController._openTreasureTutorial = openTreasureTutorial;
    SettingUIController& settings = SettingUIController::Create(canvasNode);
    CreditUIController& credits = CreditUIPrefab::Create(canvasNode);
    settings._openCredits = [&credits] { credits.SetOnUI(); };
    credits._settings = settings;
    main._openSettings = [&settings] { settings.SetOnUI(); };
    ShopUIController& shop = ShopUIController::Create(canvasNode);
    main._openShop = [&shop] { shop.SetOnUI(Enums::ShopType::MainWorld); };
    shop._hideUI = main._rootObject;
    PhotoUIController& album = PhotoUIController::Create(canvasNode);
    main._onPhotoLibrary = [&album] { album.SetOnUI(); };
    // Agnes's hints over the album and the collection; her dresses come from the sprite list.
    AgnesUIController& agnes = AgnesUIPrefab::Create(canvasNode);
    agnes._sprites = sprites;
    PopupUIController& popup = PopupUIPrefab::Create(canvasNode);
    worldUiController._popup = popup;
    treasureTutorial._popup = popup;
    LoadingUIPrefab::Create(canvasNode);
    SystemLoadingUIPrefab::Create(canvasNode);
    BlurController& blur = BlurControllerPrefab::Create(canvasNode);
    // The collection's and the album's panels hide this scene's main screen, with Agnes's notices
    // and the blur.
    const SceneScreens screens{.world = main, .play = {}, .agnes = agnes, .blur = blur};
    info._screens = screens;
    detail._screens = screens;
    collection._screens = screens;
    album._screens = screens;
    settings._opener = {[&main, &blur] {
                            main.HideUI(true);
                            blur.BlurOnOff(true);
                        },
                        [&main, &blur] {
                            main.HideUI(false);
                            blur.BlurOnOff(false);
                        }};
}
