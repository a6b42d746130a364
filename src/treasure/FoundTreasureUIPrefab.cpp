// The found panel's prefab:
//
//   FoundTreasureUI (FoundTreasureUIController)
//     Window          ribbon "Treasure found!", the chest in its rays and sparkles, the line
//       Button_Quiz   to the quiz
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "treasure/FoundTreasureUIController.h"
#include "treasure/TreasureMotion.h"
#include "ui/FloatingMotion.h"
#include "ui/UiKit.h"

FoundTreasureUIController& FoundTreasureUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "FoundTreasureUI");
    Image& windowImage = UiKit::Picture(root, "Window", "Sprites/UI/Popup", {0, 10}, {660, 940}, true);
    Node& window = windowImage.node();

    Node& ribbon = UiKit::Child(window, "Ribbon", {0, 440}, {520, 124});
    UiKit::Picture(ribbon, "Image", "Sprites/InGame/Banner", {0, 0}, {520, 124}, true);
    Text& title =
        UiKit::LocalizedLabel(ribbon, "Text", "Quiz_Found_Title", {0, 9}, {380, 64}, 44, Color::White());
    title.bold = true;

    Image& rays = UiKit::Picture(window, "Rays", "Sprites/Quiz/Rays", {0, 120}, {560, 560});
    TreasureMotion::Spin(rays.node(), 16.0f);
    Image& chest = UiKit::Picture(window, "Chest", "Sprites/World/Treasure_Chest", {0, 120}, {340, 340});
    chest.node().AddComponent<FloatingMotion>().amplitude = 8.0f;
    struct Spark {
        Vector2 at;
        float size, delay;
    };
    for (const Spark& s : {Spark{{-200, 280}, 64, 0.0f}, Spark{{210, 190}, 50, 0.4f},
                           Spark{{-175, -40}, 42, 0.8f}, Spark{{180, 320}, 34, 1.2f}}) {
        Image& spark = UiKit::Picture(window, "Sparkle", "Sprites/Quiz/Sparkle", s.at, {s.size, s.size});
        TreasureMotion::Pulse(spark.node(), -0.45f, 1.6f, s.delay);
    }

    Text& line =
        UiKit::LocalizedLabel(window, "Text", "Quiz_Found_Text", {0, -200}, {560, 130}, 38, UiKit::Ink());
    line.lineSpacing = 1.15f;
    line.bestFit = true;
    line.bestFitMin = 20;
    Button& quiz =
        UiKit::LocalizedPill(window, "Button_Quiz", "Quiz_Found_Button", true, {0, -380}, {340, 112});

    auto& controller = root.AddComponent<FoundTreasureUIController>();
    PanelController::AddPanelClips(root, &window);
    controller._quizButton = &quiz;
    return controller;
}
