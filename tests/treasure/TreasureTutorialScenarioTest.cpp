// The treasure tutorial end to end, by the scripted input of tests/treasure/tutorial: a player who
// has cleared France meets Albert in the desert (story count 3), goes back to the world and through
// the whole tutorial (the world steps, a UK game, the quiz, the collection highlight), and ends on
// the world owning the UK's dress with the real hunt begun.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "platform/SceneManager.h"
#include "treasure/TreasureManager.h"

TEST(TreasureTutorialScenario, TheScriptedTutorialEndsWithTheDressTheFlagAndARealTreasure) {
    // Nothing left over from earlier tests; the game's own services fill the hooks as it boots.
    GameHarness game({.seed = 1});
    game.Step(2);
    // As tests/treasure/tutorial/profile.json.
    GameData::ResetData();
    GameData::SetIsTermAgree(true);
    GameData::SetLogInType(Enums::LogInType::Guest);
    GameData::SetIsFirstPlay(true);
    GameData::SetIsPlayTutorialClear(true);
    GameData::SetCutSceneCount(1);
    GameData::SetIsTreasureTutorialClear(false);
    GameData::SetClearCountry(Enums::Country::France);
    GameData::SetSelectedCountry(Enums::Country::Egypt);
    GameData::SetCountryFoundTier(Enums::Country::UK, 8);
    GameData::SetCountryFoundTier(Enums::Country::France, 10);
    GameData::ClearPrevData();
    GameData::SaveData(false);
    ASSERT_TRUE(game.app().scriptedInput().Load(std::filesystem::path(ROVARO_TESTS_DIR) / "treasure" /
                                                "tutorial" / "input.txt"));
    ASSERT_TRUE(game.RunUntil([] { return GameData::GetCutSceneCount() == 3; }, 40)) << "Albert not met";
    EXPECT_FALSE(GameData::GetIsTreasureTutorialClear());
    ASSERT_TRUE(game.RunUntil([] { return GameData::GetIsTreasureTutorialClear(); }, 150))
        << "the script did not reach the tutorial's end";
    EXPECT_TRUE(game.LogHas("NextUICoroutine : 20")) << "the Lv.5 treasure was built";
    EXPECT_TRUE(game.LogHas("QuizUIController SetOnUI : True"));
    EXPECT_TRUE(game.RunUntil([] { return SceneManager::GetActiveSceneName() == "WorldScene"; }, 5));
    EXPECT_EQ(GameData::IsFound(Enums::CollectionRewardType::Costume, 1), true);
    EXPECT_TRUE(GameData::GetIsTreasure());
    const TreasureManager& treasure = TreasureManager::GetSharedInstance();
    EXPECT_TRUE(treasure.IsLive());
    EXPECT_EQ(treasure.GetSelectedCountry(), 1) << "the first real treasure hides in France";
    EXPECT_EQ(GameData::GetTreasureCountry(), 1);
}
