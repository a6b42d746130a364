#include "ui/SystemLoadingUIController.h"

#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "localization/LocalizationManager.h"
#include "platform/ui/Text.h"
#include "ui/UiShellScene.h"

TEST(SystemLoadingUIController, CountsZeroToThreeDotsEveryHalfSecondOnlyWhileShown) {
    GameHarness game;
    UiShellScene::Open(game);
    auto* overlay = SystemLoadingUIController::_instance.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->IsPanelShown());
    const std::string word = LocalizationManager::GetSharedInstance().GetLocalizedString("Loading_Text").value();
    Text& label = *overlay->_loadingText;

    overlay->SetOnUI();
    EXPECT_EQ(label.text, word);
    EXPECT_EQ(label.font, LocalizationManager::GetSharedInstance().GetCurrentFont());
    // Read between the steps, half a step in.
    game.RunFor(0.25);
    EXPECT_EQ(label.text, word);
    std::vector<std::string> seen;
    for (int step = 0; step < 5; ++step) {
        game.RunFor(0.5);
        seen.push_back(label.text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{word + ".", word + "..", word + "...", word, word + "."}));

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
