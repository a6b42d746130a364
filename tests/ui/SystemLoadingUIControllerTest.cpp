#include "ui/SystemLoadingUIController.h"

#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "localization/LocalizationManager.h"
#include "platform/ui/Text.h"
#include "ui/UiShellScene.h"

TEST(SystemLoadingUIController, HiddenItsDotsStandStillAndGoOnWhenShownAgain) {
    GameHarness game;
    UiShellScene::Open(game);
    auto* overlay = SystemLoadingUIController::_instance.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->IsPanelShown());
    const std::string word = LocalizationManager::GetSharedInstance().GetLocalizedString("Loading_Text").value();
    Text& label = *overlay->_loadingText;

    // Its dots count on while shown (LoadingDotsTest.cpp).
    overlay->SetOnUI();
    game.RunFor(1.25);
    EXPECT_EQ(label.text, word + "..");

    // Hidden, it stands still; shown again, it goes on from where it was.
    overlay->CloseUI();
    game.RunFor(0.3);
    EXPECT_FALSE(overlay->IsPanelShown());
    const int dots = overlay->dotCount();
    game.RunFor(2.0);
    EXPECT_EQ(overlay->dotCount(), dots);
    overlay->SetOnUI();
    EXPECT_EQ(label.text, word + std::string(static_cast<size_t>(dots), '.'));
}
