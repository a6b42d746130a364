#include "ui/PanelController.h"

#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UiShellScene.h"

namespace {

struct PanelTest : ::testing::Test {
    void SetUp() override {
        UiShellScene::Open(game);
        node = game.Find("Canvas/TestPanel");
        ASSERT_NE(node, nullptr);
        panel = node->GetComponent<PanelController>();
    }
    bool Parked() const {
        return !node->activeSelf() && node->transform.localPosition() == PanelController::ParkedPosition();
    }

    GameHarness game;
    Node* node = nullptr;
    PanelController* panel = nullptr;
};

}  // namespace

TEST_F(PanelTest, ShowsInPlaceAndHidesParkedAQuarterSecondAfterClosing) {
    EXPECT_TRUE(Parked());
    panel->SetOnPanel(true);
    EXPECT_TRUE(node->activeSelf());
    EXPECT_EQ(node->transform.localPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(node->GetComponent<Animation>()->IsPlaying("Popup_Appear"));
    game.RunFor(0.3);
    EXPECT_FLOAT_EQ(node->GetComponent<CanvasGroup>()->alpha, 1.0f);

    panel->ClosePanel();
    EXPECT_TRUE(node->GetComponent<Animation>()->IsPlaying("Popup_Disappear"));
    game.RunFor(0.2);
    EXPECT_TRUE(node->activeSelf()) << "still playing its disappear clip";
    game.RunFor(0.1);
    EXPECT_TRUE(Parked());
}

TEST_F(PanelTest, ReopeningWithinTheHideDelayKeepsThePanelShown) {
    panel->SetOnPanel(true);
    game.RunFor(0.3);
    panel->ClosePanel();
    game.RunFor(0.15);
    panel->SetOnPanel(true);
    game.RunFor(1.0);
    EXPECT_TRUE(panel->IsPanelShown());
    EXPECT_FLOAT_EQ(node->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

TEST_F(PanelTest, CloseImmediateParksAtOnceAndCancelsAPendingHide) {
    panel->SetOnPanel(true);
    panel->ClosePanel();
    panel->CloseImmediate();
    EXPECT_TRUE(Parked());
    // A pending hide must not strike a panel shown again later.
    panel->SetOnPanel(true);
    game.RunFor(0.5);
    EXPECT_TRUE(panel->IsPanelShown());
}
