#include "scenes/InGameScene.h"

#include "board/EffectManager.h"
#include "board/InGameCameraController.h"
#include "board/InGamePauseUIController.h"
#include "board/ItemCountUIController.h"
#include "board/MagicStickUIController.h"
#include "board/NoMoreMoveUIController.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "story/ConversationSceneUIController.h"
#include "story/CutSceneUIController.h"
#include "board/PlaySceneUIController.h"
#include "board/ResultUIController.h"
#include "board/StartItemUIController.h"
#include "board/TutorialUIController.h"
#include "board/TutorialUIPrefab.h"
#include "app/LanguageSelectUIController.h"
#include "app/LoadingUIPrefab.h"
#include "app/SettingUIController.h"
#include "collection/BlockInfoUIController.h"
#include "collection/BuildingDetailController.h"
#include "collection/BuildingInfoController.h"
#include "collection/CollectionUIController.h"
#include "photo/CaptureUIController.h"
#include "photo/FlashUIController.h"
#include "photo/PhotoUIController.h"
#include "photo/ShareUIController.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "story/AgnesUIPrefab.h"
#include "rewards/ShopUIController.h"
#include "story/AgnesUIController.h"
#include "story/ConversationScenePrefab.h"
#include "scenes/TreasureLinks.h"
#include "story/CutScenePrefab.h"
#include "art/SpriteManager.h"
#include "treasure/FoundTreasureUIController.h"
#include "treasure/QuizUIController.h"
#include "treasure/TreasureTutorialUIController.h"
#include "ui/BlurController.h"
#include "ui/BlurControllerPrefab.h"
#include "ui/PopupUIController.h"
#include "ui/PopupUIPrefab.h"
#include "ui/SystemLoadingUIPrefab.h"
#include "ui/UiKit.h"
#include "world/BackgroundPrefab.h"
#include "world/CreditUIController.h"
#include "world/CreditUIPrefab.h"

namespace {

Camera& BuildStage(InGameCameraController*& controllerOut) {
    RenderSettings::ambientLight = {0.62f, 0.6f, 0.64f, 1};
    Node& sun = Node::Create("Directional Light");
    sun.transform.SetLocalEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().intensity = 0.55f;

    // The camera looks down at the board from the front; its controller sits on it, under the
    // anchor that a later screen may turn around the board.
    Node& anchor = Node::Create("MainCamAnchor");
    Node& camNode = Node::Create("Main Camera", &anchor);
    camNode.tag = "MainCamera";
    camNode.transform.SetLocalPosition({0, 20.5f, -13.44f});
    camNode.transform.LookAt({0, 4.3f, 0});
    auto& camera = camNode.AddComponent<Camera>();
    camera.fieldOfView = 29;
    camera.backgroundColor = Color::FromHex("#BFE3F2");
    camNode.AddComponent<Blur>().SetEnabled(false);
    auto& controller = camNode.AddComponent<InGameCameraController>();
    controller._mainCamera = &camera;
    controllerOut = &controller;
    return camera;
}

// The touch surface over the whole screen, behind the play screen's controls.
void BuildSwipeArea(Node& canvas, PlaySceneManager& session) {
    Node& area = UiKit::Fill(canvas, "SwipeArea");
    area.AddComponent<Image>().color = {1, 1, 1, 0};
    auto& drag = area.AddComponent<DragSurface>();
    Ref<PlaySceneManager> owner(&session);
    drag.onPointerDown = [owner](const PointerEventData& e) {
        if (owner) owner->PointerDown(e.position);
    };
    drag.onPointerUp = [owner](const PointerEventData&) {
        if (owner) owner->PointerUp();
    };
    drag.onDrag = [owner](const PointerEventData& e) {
        if (owner) owner->OnDrag(e.position);
    };
}

// What the shop hides of each in-game opener, and where its rewards are shown.
void WireShop(ShopUIController& shop, PlaySceneUIController& playScreen, StartItemUIController& startPanel,
              MagicStickUIController& magicPanel) {
    auto opener = [&shop](Enums::ShopType type) -> ShopUIController::Opener& {
        return shop._openers[static_cast<std::size_t>(type)];
    };
    const Ref<PlaySceneUIController> screen(&playScreen);
    auto mainUI = [screen](bool isOn) {
        if (screen) screen->SetOnOffMainUI(isOn);
    };
    opener(Enums::ShopType::InGame) = {[mainUI] { mainUI(false); }, [mainUI] { mainUI(true); }};
    auto startItem = [panel = Ref<StartItemUIController>(&startPanel)](bool isOn) {
        if (panel) panel->SetOnOffUI(isOn);
    };
    opener(Enums::ShopType::StartBoost) = {[startItem] { startItem(false); }, [startItem] { startItem(true); }};
    auto magicStick = [panel = Ref<MagicStickUIController>(&magicPanel)](bool isOn) {
        if (panel) panel->SetOnOffUI(isOn);
    };
    opener(Enums::ShopType::TierUp) = {[magicStick] { magicStick(false); },
                                       [magicStick, screen] {
                                           // The magic-stick panel hid the top strip before it opened the shop.
                                           if (screen) screen->SetTopUIHide(true);
                                           magicStick(true);
                                       }};
    // The shop shows the reward itself; the play screen's counters follow.
    shop._showReward = [screen](const RewardItem&) {
        if (screen) screen->RefreshItemCount();
    };
}

}  // namespace

void InGameScene::Build() {
    InGameCameraController* cameraController = nullptr;
    Camera& camera = BuildStage(cameraController);
    Node& world = Node::Create("InGame");
    PlayBoardController& board = PlayBoardController::Create(world);
    EffectManager::Create(world);
    BackgroundPrefab::Create({0, 8.0f, 4.0f}, 2.5f, nullptr);
    auto& session = Node::Create("PlaySceneManager").AddComponent<PlaySceneManager>();
    SpriteManager& sprites = Node::Create("SpriteManager").AddComponent<SpriteManager>();
    session._mainCam = &camera;

    Node& canvas = Node::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    BuildSwipeArea(canvas, session);
    // Panels first: the play screen's Start decides how the game begins and may open one.
    Node& panels = UiKit::Fill(canvas, "Panels");
    PlaySceneUIController& screen = PlaySceneUIController::Create(canvas, &board);
    panels.SetAsLastSibling();
    NoMoreMoveUIController& noMoreMove = NoMoreMoveUIController::Create(panels);
    ResultUIController& result = ResultUIController::Create(panels);
    StartItemUIController& startItem = StartItemUIController::Create(panels);
    MagicStickUIController& magicStick = MagicStickUIController::Create(panels);
    ShopUIController& shop = ShopUIController::Create(panels);
    WireShop(shop, screen, startItem, magicStick);
    ItemCountUIController::Create(panels);
    InGamePauseUIController& pause = InGamePauseUIController::Create(panels);
    SettingUIController& settings = SettingUIController::Create(panels);
    auto pauseUI = [pausePanel = Ref<InGamePauseUIController>(&pause)](bool isHide) {
        if (pausePanel) pausePanel->SetHideUI(isHide);
    };
    settings._opener = {[pauseUI] { pauseUI(true); }, [pauseUI] { pauseUI(false); }};
    CreditUIController& credits = CreditUIPrefab::Create(panels);
    credits._settings = settings;
    // The credits take the settings' place; the pause panel stays aside until the settings close.
    settings._openCredits = [pauseUI, creditsPanel = Ref<CreditUIController>(&credits)] {
        if (creditsPanel) creditsPanel->SetOnUI();
        pauseUI(true);
    };
    if (auto* languages = LanguageSelectUIController::_instance.Get()) {
        languages->_keepRunningBoard = [running = Ref<PlayBoardController>(&board)] {
            if (running) {
                running->SaveCurrentBlockState();
                running->WriteResumeData();
            }
        };
    }
    BlockInfoUIController& blockInfo = BlockInfoUIController::Create(panels, &camera, board);
    BuildingInfoController& buildingInfo = BuildingInfoController::Create(panels);
    BuildingDetailController& buildingDetail = BuildingDetailController::Create(panels);
    CollectionUIController& collection = CollectionUIController::Create(panels);
    // The board, the play screen and the result reach the collection's panels through these.
    const Ref<BuildingInfoController> info(&buildingInfo);
    const auto newBuilding = [info](int tier) {
        if (info) info->FindNewBuilding(tier);
    };
    board._onNewBuilding = newBuilding;
    screen._onNewBuilding = newBuilding;
    screen._openBuildingInfo = [info] {
        if (info) info->SetOnUI();
    };
    screen._openCollection = [panel = Ref<CollectionUIController>(&collection)] {
        if (panel) panel->SetOnUI();
    };
    screen._openBlockInfo = [viewer = Ref<BlockInfoUIController>(&blockInfo)](int tier) {
        if (viewer) viewer->SetOnUI(tier);
    };
    result._openBuildingDetail = [detail = Ref<BuildingDetailController>(&buildingDetail)](int countryIndex,
                                                                                         int buildingIndex) {
        if (detail) detail->SetOnUI(countryIndex, buildingIndex, true);
        return static_cast<bool>(detail);
    };
    TutorialUIController& tutorial = TutorialUIPrefab::Create(panels, world, session);
    FoundTreasureUIController& foundTreasure = FoundTreasureUIController::Create(panels);
    QuizUIController& quiz = QuizUIController::Create(panels);
    // Albert's guide over the quiz's end.
    TreasureTutorialUIController& treasureTutorial =
        TreasureTutorialUIController::Create(panels, TreasureTutorialUIController::kGameSkipPosition);
    // The camera over the result; the album over the camera; Agnes's hints and questions over the
    // album, the collection and the treasure's panels.
    CaptureUIController& capture = CaptureUIController::Create(panels);
    ShareUIController::Create(panels);
    PhotoUIController& album = PhotoUIController::Create(panels);
    AgnesUIController& agnes = AgnesUIPrefab::Create(panels);
    FlashUIController::Create(panels);
    result._onCapture = [camera = Ref<CaptureUIController>(&capture)] {
        if (camera) camera->SetOnUI();
    };
    screen._onPhotoLibrary = [photos = Ref<PhotoUIController>(&album)] {
        if (photos) photos->SetOnUI();
    };
    // The story over everything of the play screen: a cut scene hands over to the talk beneath it.
    // The story hands the board back by setting it up.
    const auto startBoard = [play = Ref<PlaySceneManager>(&session), strips = Ref<PlaySceneUIController>(&screen)] {
        if (strips) {
            strips->HoldMainUIForStory(false);
            strips->SetOnOffMainUI(true);
        }
        if (play) play->BoardSetting(false, 0);
    };
    ConversationSceneUIController& conversation = ConversationScenePrefab::Create(panels);
    conversation._onFinished = startBoard;
    conversation._showPlayInterface = [play = Ref<PlaySceneUIController>(&screen)](bool isOn) {
        if (play) play->SetOnOffMainUI(isOn);
    };
    CutSceneUIController& cutScene = CutScenePrefab::Create(panels);
    // The story's and the guides' portraits come from the scene's sprite list.
    agnes._sprites = sprites;
    conversation._sprites = sprites;
    cutScene._sprites = sprites;
    treasureTutorial._sprites = sprites;
    cutScene._onFinished = startBoard;
    conversation._showCutScene = [cut = Ref<CutSceneUIController>(&cutScene)](Enums::CutSceneType type) {
        if (cut) cut->SetCutScene(type);
    };
    PopupUIController& popup = PopupUIPrefab::Create(canvas);
    LoadingUIPrefab::Create(canvas);
    SystemLoadingUIPrefab::Create(canvas);
    BlurController& blur = BlurControllerPrefab::Create(canvas);

    // The game's objects, handed to each that works with them; each subscribes to what it
    // follows of the board and the session, in this order: the session first, then the screen,
    // the game-over panel and the lesson, whose turn ends with the lesson's own spawn.
    PlayContext play;
    play.board = &board;
    play.session = &session;
    play.screen = &screen;
    play.tutorial = &tutorial;
    play.result = &result;
    play.camera = cameraController;
    play.pause = &pause;
    session.SetPlayContext(play);
    screen.SetPlayContext(play);
    noMoreMove.SetPlayContext(play);
    tutorial.SetPlayContext(play);
    result.SetPlayContext(play);
    startItem.SetPlayContext(play);
    magicStick.SetPlayContext(play);
    pause.SetPlayContext(play);
    // The collection's, the album's and the camera's panels get the game's objects, Agnes and the
    // blur.
    const SceneScreens screens{.world = nullptr, .play = play, .agnes = agnes, .blur = blur};
    blockInfo._screens = screens;
    buildingInfo._screens = screens;
    buildingDetail._screens = screens;
    collection._screens = screens;
    album._screens = screens;
    capture._screens = screens;
    credits._play = play;
    const TreasureScreenLinks treasureLinks = TreasureLinks::InGame(play, agnes);
    foundTreasure._links = treasureLinks;
    quiz._links = treasureLinks;
    treasureTutorial._links = treasureLinks;
    foundTreasure._blur = blur;
    quiz._blur = blur;
    treasureTutorial._popup = popup;
    const Ref<TutorialUIController> lesson(&tutorial);
    const auto lessonStep = [lesson] { return lesson ? lesson->GetIndex() : 0; };
    board._lessonStep = lessonStep;
    session._lessonStep = lessonStep;
    screen._lessonTakesUndo = [lesson] { return lesson && lesson->TakeUndo(); };
    screen._openPause = [pausePanel = Ref<InGamePauseUIController>(&pause)] {
        if (pausePanel) pausePanel->SetOnUI();
    };
}
