#include "diagnostic/DiagnosticScene.h"

#include "diagnostic/TestUIController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

void DiagnosticScene::Build() {
    Node& screen = UiKit::InterfaceScene("TestUI");
    auto& controller = screen.AddComponent<TestUIController>();
    controller._grid = &UiKit::Fill(screen, "Grid");

    // What the grid's buttons did, under the grid.
    Node& log = UiKit::Picture(screen, "Log", "Sprites/UI/Panel", {0, -230}, {710, 760}, true).node();
    Text& title = UiKit::Label(log, "Title", {0, 320}, {640, 56}, 36);
    title.text = "Game server";
    title.bold = true;
    controller._statusText = &UiKit::Label(log, "Status", {0, 235}, {640, 90}, 26, UiKit::SoftInk());
    controller._statusText->alignment = TextAnchor::UpperLeft;
    controller._answerText = &UiKit::Label(log, "Answers", {0, -90}, {640, 540}, 26);
    controller._answerText->alignment = TextAnchor::UpperLeft;
}
