// The block viewer's prefab: the overlay on the canvas and the carousel's stage in the world.
//
//   BlockInfoUI (BlockInfoUIController)     the overlay
//     TouchArea                             the whole screen takes the spin
//     Top/Ribbon/Text, Top/Found            country, found tier "/ landmark"
//     Bottom/Level, Bottom/Number, Bottom/Name
//     Button_Left, Button_Right             one block round either way
//     Button_Close
//   BlockInfoStage                          layer "UIBlock", parked at y 6000 while hidden
//     BlockAnchor/RotateAnchor              the carousel's centre
//     BlockCam, Floor
#include "board/PlayBoardController.h"
#include "board/PlayUiKit.h"
#include "collection/BlockInfoUIController.h"
#include "collection/CollectionKit.h"
#include "platform/Camera.h"
#include "platform/MeshBuilder.h"
#include "platform/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};

Node& Stage() {
    Node& stage = Node::Create("BlockInfoStage");
    stage.transform.SetLocalPosition({0, 6000, 0});
    Node& anchor = Node::Create("BlockAnchor", &stage);
    Node& rotate = Node::Create("RotateAnchor", &anchor);
    // The front block turns a little towards the camera's left, as if presented.
    rotate.transform.SetLocalEulerAngles({0, 200, 0});

    Node& floor = Node::Create("Floor", &stage);
    floor.layer = BlockInfoUIController::kUIBlockLayer;
    auto& renderer = floor.AddComponent<MeshRenderer>();
    renderer.mesh = MeshBuilder()
                        .Frustum({0, -0.45f, 0}, 8.4f, 8.2f, 0.4f, 40, Color::FromHex("#E8C9A0"),
                                 Color::FromHex("#F7E6CC"))
                        .Build();
    renderer.sharedMaterial = std::make_shared<Material>("BlockInfoFloor");
    renderer.sortingOrder = -1;

    Node& camNode = Node::Create("BlockCam", &stage);
    camNode.transform.SetLocalPosition({0, 2.9f, -12.15f});
    // Framed so the tallest front block (and its silhouette) stays between the arrows and clear
    // of the header.
    camNode.transform.LookAt(stage.transform.TransformPoint({0, 0.7f, -6.2f}));
    auto& cam = camNode.AddComponent<Camera>();
    cam.fieldOfView = 66;
    cam.depth = 2;
    cam.cullingMask = Camera::LayerMask(BlockInfoUIController::kUIBlockLayer);
    cam.backgroundColor = Color::FromHex("#CFE9F4");
    cam.SetEnabled(false);
    return stage;
}

Button& ArrowButton(Node& parent, const char* name, const char* icon, Vector2 at) {
    return PlayUiKit::IconButton(parent, name, icon, at, 96);
}

}  // namespace

BlockInfoUIController& BlockInfoUIController::Create(Node& canvas, Camera* mainCam, const PlayBoardController& board) {
    Node& stage = Stage();

    Node& root = UiKit::Fill(canvas, "BlockInfoUI");
    Node& touch = UiKit::Fill(root, "TouchArea");
    touch.AddComponent<Image>().color = {1, 1, 1, 0};
    auto& drag = touch.AddComponent<DragSurface>();

    Node& top = UiKit::Child(root, "Top", {0, -210}, {640, 220}, kTop);
    Node& ribbon = UiKit::Child(top, "Ribbon", {0, 40}, {480, 116});
    UiKit::Picture(ribbon, "Image", "Sprites/InGame/Banner", {0, 0}, {480, 116}, true);
    Text& country = UiKit::Label(ribbon, "Text", {0, 8}, {340, 60}, 42, Color::White());
    country.bold = true;
    country.bestFit = true;
    country.bestFitMin = 20;
    Node& found = UiKit::Child(top, "Found", {0, -62}, {230, 70});
    UiKit::Picture(found, "Background", "Sprites/UI/Button_Pill_Cream", {0, 0}, {230, 70}, true);
    UiKit::Picture(found, "Icon", "Sprites/World/Icon_Buildings", {-70, 2}, {46, 46});
    Text& foundTier = UiKit::Label(found, "Text_Found", {-6, 4}, {70, 48}, 34, Color::FromHex("#D9705B"));
    foundTier.bold = true;
    foundTier.alignment = TextAnchor::MiddleRight;
    Text& maxTier = UiKit::Label(found, "Text_Max", {76, 4}, {74, 48}, 34, UiKit::SoftInk());
    maxTier.bold = true;
    maxTier.alignment = TextAnchor::MiddleLeft;

    Node& bottom = UiKit::Child(root, "Bottom", {0, 190}, {600, 270}, kBottom);
    UiKit::Picture(bottom, "Background", "Sprites/UI/Panel", {0, 0}, {600, 270}, true);
    Image& levelPill = UiKit::Picture(bottom, "Level", "Sprites/UI/Button_Pill", {0, 136}, {200, 76}, true);
    Text& level = UiKit::Label(levelPill.node(), "Text", {0, 6}, {160, 50}, 34, Color::White());
    level.bold = true;
    level.bestFit = true;
    level.bestFitMin = 18;
    Text& number = UiKit::Label(bottom, "Number", {0, 22}, {520, 104}, 92, Color::FromHex("#E0785F"));
    number.bold = true;
    number.bestFit = true;
    number.bestFitMin = 40;
    Text& name = UiKit::Label(bottom, "Name", {0, -76}, {540, 70}, 38, UiKit::Ink());
    name.bold = true;
    name.bestFit = true;
    name.bestFitMin = 18;

    Button& left = ArrowButton(root, "Button_Left", "Sprites/World/Arrow_Left", {-300, 0});
    Button& right = ArrowButton(root, "Button_Right", "Sprites/World/Arrow_Right", {300, 0});

    RectTransform* crossRect = nullptr;
    Button& cross = CollectionKit::CloseCross(root, crossRect);

    Node* anchor = stage.Find("BlockAnchor");
    auto& controller = root.AddComponent<BlockInfoUIController>();
    controller._countryNameText = &country;
    controller._foundTierText = &foundTier;
    controller._maxTierText = &maxTier;
    controller._tierText = &level;
    controller._numberText = &number;
    controller._buildingNameText = &name;
    controller._mainCam = mainCam;
    controller._blockCam = stage.Find("BlockCam")->GetComponent<Camera>();
    controller._stage = &stage;
    controller._blockAnchor = anchor;
    controller._closeButton = &cross;
    for (size_t slot = 0; slot < controller._blockPrefab.size(); ++slot)
        controller._blockPrefab[slot] = board._blockPrefab[slot];
    controller.TakeStage();

    Ref<BlockInfoUIController> owner(&controller);
    drag.onPointerDown = [owner](const PointerEventData& e) {
        if (owner) owner->PointerDown(e);
    };
    drag.onDrag = [owner](const PointerEventData& e) {
        if (owner) owner->OnDrag(e);
    };
    drag.onPointerUp = [owner](const PointerEventData& e) {
        if (owner) owner->PointerUp(e);
    };
    left.AddListener([owner] {
        if (owner) owner->StepBy(-1);
    });
    right.AddListener([owner] {
        if (owner) owner->StepBy(1);
    });
    return controller;
}
