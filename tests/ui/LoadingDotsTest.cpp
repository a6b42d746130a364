// The three labels with the animated loading dots: the loading scene's, the loading panel over a
// scene and the please-wait overlay. Each counts zero to three dots, one more every half second.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/LoadingUIController.h"
#include "app/LoadingUIPrefab.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "localization/LocalizationManager.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/SystemLoadingUIController.h"
#include "ui/UiShellScene.h"

namespace {

struct DotsCase {
    const char* name;
    // Puts the label on screen with no dots yet and hands it back.
    std::function<Text*(GameHarness&)> show;
};

void PrintTo(const DotsCase& c, std::ostream* os) { *os << c.name; }

class LoadingDotsLabel : public ::testing::TestWithParam<DotsCase> {};

const DotsCase kCases[] = {
    {"LoadingScene",
     [](GameHarness& game) -> Text* {
         // Keep the loading scene on screen: the scene it opens is made unbuildable.
         SceneManager::AddScene(2, "InGameScene", nullptr);
         GameData::SetIsTermAgree(true);
         if (!game.RunUntil([] { return SceneManager::GetActiveSceneName() == "LoadingScene"; }, 3)) return nullptr;
         game.Step();
         Node* label = game.Find("Canvas/LoadingScreen/Text");
         return label ? label->GetComponent<Text>() : nullptr;
     }},
    {"LoadingPanel",
     [](GameHarness& game) -> Text* {
         SceneManager::LoadScene("WorldScene");
         game.Step();
         Node& canvas = GameHarness::MakeCanvas();
         auto& panel = LoadingUIPrefab::Create(canvas);
         game.RunFor(0.3);
         if (panel.IsPanelShown()) return nullptr;  // closed until a scene asks for it
         panel.SetOnUI();
         return panel._loadingText.Get();
     }},
    {"PleaseWaitOverlay",
     [](GameHarness& game) -> Text* {
         UiShellScene::Open(game);
         auto* overlay = SystemLoadingUIController::_instance.Get();
         if (!overlay || overlay->IsPanelShown()) return nullptr;
         overlay->SetOnUI();
         return overlay->_loadingText.Get();
     }},
};

}  // namespace

TEST_P(LoadingDotsLabel, CountsZeroToThreeDotsEveryHalfSecond) {
    GameHarness game;
    Text* label = GetParam().show(game);
    ASSERT_NE(label, nullptr);
    const std::string word = LocalizationManager::GetSharedInstance().GetLocalizedString("Loading_Text").value();
    EXPECT_EQ(label->text, word);
    EXPECT_EQ(label->font, LocalizationManager::GetSharedInstance().GetCurrentFont());
    // Read between the steps, half a step in.
    game.RunFor(0.25);
    EXPECT_EQ(label->text, word);
    std::vector<std::string> seen;
    for (int step = 0; step < 5; ++step) {
        game.RunFor(0.5);
        seen.push_back(label->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{word + ".", word + "..", word + "...", word, word + "."}));
}

INSTANTIATE_TEST_SUITE_P(Labels, LoadingDotsLabel, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });
