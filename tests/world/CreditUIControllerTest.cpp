#include "world/CreditUIController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/PlayTestKit.h"
#include "data/Constants.h"
#include "harness/GameHarness.h"
#include "platform/ui/RectTransform.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/UiShellScene.h"

namespace {

struct CreditsTest : ::testing::Test {
    void SetUp() override {
        UiShellScene::Open(game);
        AndroidBackButtonManager::GetSharedInstance().ClearBackButtonEvent();
        credits = CreditUIController::_instance.Get();
        ASSERT_NE(credits, nullptr);
        ASSERT_GE(credits->_contentsTransform.size(), 2u);
    }
    GameHarness game;
    CreditUIController* credits = nullptr;
};

}  // namespace

TEST_F(CreditsTest, BlocksScrollAtFiftyUnitsASecondAndWrapToTheLastBlocksStart) {
    auto& first = *credits->_contentsTransform.front();
    const Vector2 lastStart = credits->_contentsTransform.back()->anchoredPosition;
    credits->SetOnUI();
    const float y0 = first.anchoredPosition.y;
    game.RunFor(1.0);
    EXPECT_NEAR(first.anchoredPosition.y - y0, 50.0f, 1.0f);

    first.anchoredPosition.y = CreditUIController::kWrapHeight - 0.1f;
    game.RunFor(0.1);
    EXPECT_NEAR(first.anchoredPosition.y, lastStart.y, 5.0f) << "jumped back to the last block's start";

    // Closed, the blocks stand still.
    credits->CloseUI();
    game.RunFor(0.3);
    const float stopped = first.anchoredPosition.y;
    game.RunFor(1.0);
    EXPECT_FLOAT_EQ(first.anchoredPosition.y, stopped);
}

TEST_F(CreditsTest, TheCloseButtonAndTheBackKeyClose) {
    credits->SetOnUI();
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance().GetBackButtonListCount(), 1);
    game.RunFor(0.3);
    ASSERT_TRUE(game.Tap("Canvas/CreditUI/CloseButton"));
    game.RunFor(0.3);
    EXPECT_FALSE(credits->IsPanelShown());
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance().GetBackButtonListCount(), 0);

    credits->SetOnUI();
    game.Key(KeyCode::Escape);
    game.RunFor(0.3);
    EXPECT_FALSE(credits->IsPanelShown());
}

TEST_F(CreditsTest, TheHiddenSequence) {
    struct Case {
        const char* taps;  // 1, 2, 3 = the hidden buttons in the order tapped
        int phase;
    };
    const Case cases[] = {{"1", 1}, {"12", 2}, {"123", 0}, {"3", -1}, {"21", -1}, {"13", -1}, {"1231", 1},
                          {"2123", -1}};
    for (const Case& c : cases) {
        credits->SetOnUI();
        game.RunFor(0.3);
        for (const char* t = c.taps; *t; ++t) {
            ASSERT_TRUE(game.Tap(std::string("Canvas/CreditUI/HiddenButton") + *t)) << c.taps;
        }
        EXPECT_EQ(credits->cheatPhase(), c.phase) << c.taps;
        credits->CloseUI();
        game.RunFor(0.3);
    }
    // Outside the play scene the full sequence only resets the phase.
    EXPECT_FALSE(game.LogHas("CreditUIController: landmark block"));
}

// Over a board the full sequence gives it one block of the played country's landmark tier.
TEST(CreditsOverTheBoard, TheFullSequenceSpawnsTheCountrysLandmarkBlock) {
    PlayFixture play;
    ASSERT_TRUE(play.WaitForBoard());
    const int landmark = Constants::GetCountryLandmarkTier(Enums::Country::France);
    auto landmarks = [&] {
        const auto tiers = play.board().GetBoard().Tiers();
        return std::count(tiers.begin(), tiers.end(), landmark);
    };
    ASSERT_EQ(landmarks(), 0);
    CreditUIController* credits = CreditUIController::_instance.Get();
    ASSERT_NE(credits, nullptr);
    credits->SetOnUI();
    play.game.RunFor(1.2);
    credits->FirstCheatButton();
    credits->ThirdCheatButton();
    EXPECT_EQ(landmarks(), 0) << "a broken sequence gives nothing";
    credits->SetOnUI();
    credits->FirstCheatButton();
    credits->SecondCheatButton();
    credits->ThirdCheatButton();
    EXPECT_EQ(landmarks(), 1);
}
