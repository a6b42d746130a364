// Pills grow with their text up to their limit, keeping the side they were told to; past the
// limit the text shrinks on one line.
#include "ui/PillFit.h"

#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {

TEST(PillFit, GrowsWithItsTextUpToItsLimitKeepingItsSide) {
    GameHarness game(HarnessOptions::Bare());
    SceneManager::AddScene(9, "PillStage", [] {});
    SceneManager::LoadScene("PillStage");
    game.Step();
    Node& canvas = GameHarness::MakeCanvas();
    Button& pill = UiKit::PillButton(canvas, "Pill", "Sprites/UI/Button_Pill_Cream", {255, 575}, {180, 84}, UiKit::Ink());
    Text& label = *pill.node().Find("Text")->GetComponent<Text>();
    label.font = "Fonts/Roboto-Medium";
    auto& fit = pill.node().AddComponent<PillFit>();
    fit.Setup(label, 330, 1.0f);
    auto& rect = *pill.node().GetComponent<RectTransform>();
    auto& labelRect = *label.node().GetComponent<RectTransform>();
    const float rightEdge = 255 + 90;

    struct Case {
        const char* text;
        bool grows, atLimit;
    };
    const Case cases[] = {{"Skip", false, false}, {"Überspringen", true, false}, {"Omitir", false, false},
                          {"Passer le tutoriel maintenant", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label.SetText(c.text);
        game.Step();
        const float width = rect.sizeDelta.x;
        EXPECT_EQ(width > 180.5f, c.grows);
        EXPECT_LE(width, 330.0f);
        EXPECT_EQ(width > 329.5f, c.atLimit);
        EXPECT_NEAR(rect.anchoredPosition.x + width / 2, rightEdge, 0.01f) << "the right edge stays";
        EXPECT_NEAR(labelRect.sizeDelta.x, width - 40, 0.01f);
        EXPECT_FALSE(label.wrap);
        // Below the limit the text fits at its full size; past it, best fit shrinks it.
        if (c.atLimit) {
            EXPECT_GT(label.preferredWidth(), labelRect.sizeDelta.x);
        } else {
            EXPECT_LE(label.preferredWidth(), labelRect.sizeDelta.x);
        }
    }
}

// A neighbour on the growing side gives up what the pill takes and a little air, keeping its far
// edge; a text that fits leaves it as built.
TEST(PillFit, ANeighbourGivesWayAsThePillGrowsTowardIt) {
    GameHarness game(HarnessOptions::Bare());
    SceneManager::AddScene(9, "PillStage", [] {});
    SceneManager::LoadScene("PillStage");
    game.Step();
    Node& canvas = GameHarness::MakeCanvas();
    Text& hint = UiKit::Label(canvas, "Hint", {-10, 0}, {340, 120}, 30, UiKit::Ink());
    Button& pill = UiKit::PillButton(canvas, "Pill", "Sprites/UI/Button_Pill_Cream", {230, 0}, {150, 84}, UiKit::Ink());
    Text& label = *pill.node().Find("Text")->GetComponent<Text>();
    label.font = "Fonts/Roboto-Medium";
    label.SetText("Cancel");
    auto& fit = pill.node().AddComponent<PillFit>();
    fit._air = 0;
    fit.Setup(label, 225, 1.0f);
    auto& hintRect = *hint.node().GetComponent<RectTransform>();
    fit.GiveWay(hintRect, 12);
    EXPECT_EQ(hintRect.sizeDelta.x, 340.0f);
    EXPECT_EQ(hintRect.anchoredPosition.x, -10.0f);

    label.SetText("Abbrechen");
    game.Step();
    const auto& rect = *pill.node().GetComponent<RectTransform>();
    const float grown = rect.sizeDelta.x - 150;
    ASSERT_GT(grown, 0.0f);
    EXPECT_NEAR(hintRect.sizeDelta.x, 340 - grown - 12, 0.01f);
    EXPECT_NEAR(hintRect.anchoredPosition.x - hintRect.sizeDelta.x / 2, -180, 0.01f) << "the hint's left edge stays";
    EXPECT_NEAR(hintRect.anchoredPosition.x + hintRect.sizeDelta.x / 2, 160 - grown - 12, 0.01f) << "its near edge moves";

    label.SetText("Cancel");
    game.Step();
    EXPECT_EQ(hintRect.sizeDelta.x, 340.0f) << "back as built";
}

}  // namespace
