// The game's main loop, end to end in one run: a player one merge away from Big Ben continues the
// saved board from the world, builds the landmark, goes on through the result and the balloon
// flight back to the world, watches France open and starts a game there.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "platform/SceneManager.h"
#include "treasure/FakeWallClock.h"
#include "treasure/TreasureManager.h"
#include "ui/PopupUIController.h"
#include "world/WorldManager.h"

namespace {

bool InScene(const char* name) { return SceneManager::GetActiveSceneName() == name; }

}  // namespace

TEST(WholeLoop, BuildingTheUksLandmarkOpensFranceAndAGameStartsThere) {
    FakeWallClock clock;
    TreasureManager::SetClock(&clock);
    GameHarness game;
    // A player on the first country: two Lv.7 buildings side by side on the saved board.
    GameData::ResetData();
    GameData::SetIsTermAgree(true);
    GameData::SetLogInType(Enums::LogInType::Guest);  // plays as a guest since an earlier start
    GameData::SetIsFirstPlay(true);
    GameData::SetIsPlayTutorialClear(true);
    GameData::SetCutSceneCount(1);
    GameData::SetIsClearAction(false);
    GameData::SetSelectedCountry(Enums::Country::UK);
    GameData::SetCountryFoundTier(Enums::Country::UK, 7);
    GameData::ClearPrevData();
    GameData::AddPrevData({7, 1, 0, 0, 7, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    GameData::SaveData(false);

    ASSERT_TRUE(game.RunUntil([] { return InScene("WorldScene"); }, 5));
    ASSERT_TRUE(game.RunUntil([] { return PopupUIController::_instance && PopupUIController::_instance->IsPanelShown(); },
                              2));
    game.RunFor(0.4);
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton")) << "continue the saved board";
    ASSERT_TRUE(game.RunUntil([] { return InScene("InGameScene"); }, 5));
    game.RunFor(3);
    game.Key(KeyCode::LeftArrow);
    ASSERT_TRUE(game.RunUntil([&] { return game.LogHas("SetFindLastBuilding"); }, 8)) << "the landmark is built";
    EXPECT_EQ(GameData::GetClearCountryIndex(), 0);
    EXPECT_TRUE(GameData::GetIsClearAction());

    game.RunFor(2);
    ASSERT_TRUE(game.Tap("Canvas/Panels/ResultUI/Content/Buttons/Button_Continue"));
    game.RunFor(1);
    ASSERT_TRUE(game.Tap("Canvas/Panels/ResultUI/Content/Buttons/Button_Next"));
    ASSERT_TRUE(game.RunUntil([] { return InScene("WorldScene"); }, 30)) << "the balloon flight ends on the world";
    game.Step(2);  // built, then started

    const int sequence = game.LogIndex("ClearActionCoroutine");
    ASSERT_GE(sequence, 0);
    EXPECT_FALSE(GameData::GetIsClearAction());
    game.RunFor(2.5);
    ASSERT_NE(WorldManager::_instance.Get(), nullptr);
    EXPECT_FALSE(WorldManager::_instance->_lockCountryList[0]->activeSelf()) << "France is open";
    ASSERT_TRUE(game.RunUntil([&] { return game.LogIndex("SetFocusingCountry : France", sequence) >= 0; }, 8));

    ASSERT_TRUE(game.Tap("Canvas/WorldUI/WorldMainUI/Contents/BottomUI/Button_Play"));
    EXPECT_EQ(GameData::GetSelectedCountry(), Enums::Country::France);
    ASSERT_TRUE(game.RunUntil([] { return InScene("InGameScene"); }, 5));
    game.Shutdown();
    TreasureManager::SetClock(nullptr);
}
