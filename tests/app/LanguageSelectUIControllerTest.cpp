#include "app/LanguageSelectUIController.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "app/LanguageSelectPrefab.h"
#include "localization/LocalizationManager.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Opens `scene` with a canvas holding the language list, shown for the current language.
LanguageSelectUIController& OpenList(GameHarness& game, const char* scene) {
    SceneManager::LoadScene(scene);
    game.Step();
    Node& canvas = GameHarness::MakeCanvas();
    auto& list = LanguageSelectPrefab::Create(canvas);
    game.Step();
    list.SetOnUI();
    return list;
}

Color FaceColor(int i) {
    return Node::FindPath("Canvas/LanguageSelect/Button_Language" + std::to_string(i) + "/Image")
        ->GetComponent<Image>()
        ->color;
}

Color NameColor(int i) {
    return Node::FindPath("Canvas/LanguageSelect/Button_Language" + std::to_string(i) + "/Text")
        ->GetComponent<Text>()
        ->color;
}

}  // namespace

TEST(LanguageSelectUIController, ShowsTheCurrentLanguageAndMarksItsButton) {
    GameHarness game;
    auto& localization = LocalizationManager::GetSharedInstance();
    localization.LoadScript(SystemLanguage::Japanese);
    auto& list = OpenList(game, "WorldScene");
    EXPECT_EQ(LanguageSelectUIController::_instance.Get(), &list);
    EXPECT_TRUE(game.LogHas("LanguageSelectUIController SetOnUI"));
    EXPECT_EQ(list._languageText->text, "言語：日本語");
    auto* marker = list._selectedImage.Get();
    auto* japanese = list._languageButton[2]->node().GetComponent<RectTransform>();
    EXPECT_EQ(marker->anchoredPosition, Vector2(120, japanese->anchoredPosition.y));
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(FaceColor(i).a, i == 2 ? 0.4f : 1.0f) << i;
        EXPECT_FLOAT_EQ(NameColor(i).a, i == 2 ? 0.6f : 1.0f) << i;
        EXPECT_FLOAT_EQ(NameColor(i).r, 0.0f) << i;
    }
}

TEST(LanguageSelectUIController, UnofferedLanguageMarksEnglish) {
    GameHarness game;
    LocalizationManager::GetSharedInstance().LoadScript(SystemLanguage::Italian);
    auto& list = OpenList(game, "WorldScene");
    EXPECT_EQ(list._languageText->text, "Language: English");
    EXPECT_FLOAT_EQ(FaceColor(1).a, 0.4f);
}

TEST(LanguageSelectUIController, ChoosingOnTheWorldLoadsTheLanguageAndReloadsTheWorld) {
    GameHarness game;
    LocalizationManager::GetSharedInstance().LoadScript(SystemLanguage::English);
    OpenList(game, "WorldScene");
    int loads = 0;
    SceneManager::AddSceneLoadedListener(
        [&loads](const std::string& name) { loads += name == "WorldScene"; });
    ASSERT_TRUE(game.Tap("Canvas/LanguageSelect/Button_Language5"));
    EXPECT_EQ(LocalizationManager::GetSharedInstance().GetCurrentSystemLanguage(), SystemLanguage::German);
    EXPECT_EQ(game.PrefInt("LocalizationIndex"), static_cast<int>(SystemLanguage::German));
    ASSERT_TRUE(game.RunUntil([&] { return loads > 0; }, 2.0));
    EXPECT_EQ(Node::FindPath("Canvas/LanguageSelect"), nullptr);  // the old scene is gone
    // What is registered now is the reloaded world's own list, inside its settings.
    const LanguageSelectUIController* now = LanguageSelectUIController::_instance.Get();
    EXPECT_TRUE(now == nullptr || (now->node().parent() && now->node().parent()->name() == "Tap_Language"));
    EXPECT_FALSE(GameData::GetChangeLanguage());
}

TEST(LanguageSelectUIController, ChoosingDuringAGameKeepsTheBoardForTheReload) {
    GameHarness game;
    LocalizationManager::GetSharedInstance().LoadScript(SystemLanguage::English);
    OpenList(game, "InGameScene");
    int loads = 0;
    SceneManager::AddSceneLoadedListener(
        [&loads](const std::string& name) { loads += name == "InGameScene"; });
    // The language already shown still reloads the scene.
    ASSERT_TRUE(game.Tap("Canvas/LanguageSelect/Button_Language1"));
    EXPECT_TRUE(GameData::GetChangeLanguage());
    EXPECT_EQ(game.PrefInt("ChangeLanguage"), 1);
    EXPECT_TRUE(game.RunUntil([&] { return loads > 0; }, 2.0));
    EXPECT_EQ(LocalizationManager::GetSharedInstance().GetLocalizedString("Button_Ok").value_or(""), "OK");
}
