// The mission screens carry no rules: the list only fades its lines in one after another, the toast
// stays where the layout put it.
#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "treasure/MissionMainUIController.h"
#include "treasure/MissionToastUIController.h"
#include "ui/UiKit.h"

namespace {

struct MissionScene {
    GameHarness game{HarnessOptions::Bare()};
    Node* canvas = nullptr;
    MissionScene() {
        canvas = &Node::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>().Stretch();
    }
};

}  // namespace

TEST(MissionScreens, TheListFadesItsLinesInOneAfterAnotherAndShowsNoClearMark) {
    MissionScene scene;
    Node& block = UiKit::Fill(*scene.canvas, "MissionMain");
    block.SetActive(false);
    auto& list = block.AddComponent<MissionMainUIController>();
    std::vector<Text*> lines;
    std::vector<Node*> marks;
    for (int i = 0; i < 3; ++i) {
        Text& line =
            UiKit::Label(block, "Line" + std::to_string(i), {0, 100.0f * i}, {400, 60}, 30, UiKit::Ink());
        Node& mark = UiKit::Child(line.node(), "Clear", {180, 0}, {40, 40});
        lines.push_back(&line);
        marks.push_back(&mark);
        list._missionList.emplace_back(&line);
        list._clearList.emplace_back(&mark);
    }
    block.SetActive(true);
    EXPECT_EQ(MissionMainUIController::_instance.Get(), &list);
    scene.game.Step(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i]->color, Color(1, 1, 1, 0)) << "line " << i << " starts clear";
        EXPECT_FALSE(marks[i]->activeSelf());
    }
    // 0.3 s of pause, then a line every 0.5 s, each fading over 1 s.
    scene.game.RunFor(0.3 + 0.25);
    EXPECT_GT(lines[0]->color.a, 0.1f);
    EXPECT_EQ(lines[1]->color.a, 0.0f);
    scene.game.RunFor(0.5);
    EXPECT_GT(lines[1]->color.a, 0.1f);
    EXPECT_GT(lines[0]->color.a, lines[1]->color.a);
    EXPECT_EQ(lines[2]->color.a, 0.0f);
    scene.game.RunFor(2.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i]->color, Color(1, 1, 1, 1)) << "line " << i;
        EXPECT_FALSE(marks[i]->activeSelf());
    }
    Node::Destroy(block);
    scene.game.Step();
    EXPECT_EQ(MissionMainUIController::_instance.Get(), nullptr);
}

TEST(MissionScreens, TheToastRemembersItsPlaceAndNoMissionMovesIt) {
    MissionScene scene;
    Node& toastNode = UiKit::Child(*scene.canvas, "MissionToast", {0, 480}, {600, 120});
    Node& gift = UiKit::Child(toastNode, "Gift", {240, 0}, {80, 80});
    auto& toast = toastNode.AddComponent<MissionToastUIController>();
    toast._giftIconObj = &gift;
    scene.game.Step(2);
    EXPECT_EQ(toast._originPos, Vector2(0, 480));
    EXPECT_EQ(toast._giftIconOriginPos, Vector2(240, 0));
    toast.PlayOnAction(0);
    toast.PlayOnAction(5);
    scene.game.RunFor(1.0);
    EXPECT_TRUE(toast._actionList.empty());
    EXPECT_FALSE(toast._isAction);
    EXPECT_EQ(toastNode.GetComponent<RectTransform>()->anchoredPosition, Vector2(0, 480));
    EXPECT_EQ(gift.GetComponent<RectTransform>()->anchoredPosition, Vector2(240, 0));
}
