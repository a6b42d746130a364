// A player's visit to the shop with the desktop's own video service: from the world screen, the
// free gift, then the game's trailer watched to the end, then one closed early; the saved
// progress record holds the new counts.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/PlayerStatistics.h"
#include "harness/GameHarness.h"
#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "rewards/AdManager.h"
#include "rewards/AdVideoUIController.h"
#include "rewards/ShopUIController.h"

namespace {

// Reads the stored string through the game's own decoder, so the counts compared are those that
// were saved and not those in memory. A decode error is an EXPECT because ASSERT cannot be used in
// a function that returns a value.
PlayerStatistics SavedRecord(const GameHarness& game) {
    PlayerStatistics record;
    std::string error;
    EXPECT_TRUE(GameData::DecodeRecord(game.PrefString(GameData::kGameDataKey), record, error)) << error;
    return record;
}

// Looks at the Canvas component, since the node itself can stay active while nothing of it is
// drawn.
bool SceneCanvasDrawn(const GameHarness& game) {
    Node* canvas = game.Find("Canvas");
    return canvas && canvas->GetComponent<Canvas>()->enabled();
}

TEST(ShopScenario, TheGiftAndAWatchedTrailerRaiseTheSavedCounts) {
    GameHarness game({.settings = {{"desktopAdVideoSeconds", "3"}, {"desktopAdLoadSeconds", "0.2"}},
                      .desktopServices = true});
    game.Step(2);
    GameData::ResetData();
    GameData::SetClearCountry(Enums::Country::Egypt);
    GameData::SetIsPlayTutorialClear(true);
    GameData::SetIsTreasureTutorialClear(true);
    GameData::SetCutSceneCount(4);
    GameData::SetIsContinuousPlay(false);
    GameData::ClearPrevData();
    GameData::SaveData(false);
    SceneManager::LoadScene("WorldScene");
    game.Step(2);
    ShopUIController* shop = ShopUIController::_instance.Get();
    ASSERT_NE(shop, nullptr);
    shop->_draw = [] { return 10; };  // one magic stick from the gift, one from the video

    ASSERT_TRUE(game.Tap("Canvas/WorldUI/WorldMainUI/Contents/TopUI/Button_Shop"));
    game.RunFor(0.5);
    const int sticks = SavedRecord(game)._magicStickItemCount;
    ASSERT_TRUE(game.Tap("Canvas/ShopUI/Window/FreeGift/Button_Get"));
    EXPECT_EQ(SavedRecord(game)._magicStickItemCount, sticks + 1);
    game.RunFor(2.0);
    ASSERT_TRUE(game.Tap("Canvas/ShopUI/RewardUI/Button_Ok"));
    game.RunFor(1.0);

    // The trailer plays over everything, counting down; the shop waits beneath it.
    ASSERT_TRUE(game.Tap("Canvas/ShopUI/Window/AdReward/Button_Watch"));
    game.Step(2);
    EXPECT_TRUE(game.LogHas("HandleRewardBasedVideoStarted event received"));
    EXPECT_FALSE(SceneCanvasDrawn(game));
    ASSERT_NE(Camera::main(), nullptr);
    const int sceneMask = ~0;
    EXPECT_EQ(Camera::main()->cullingMask, 0) << "the world's camera rests under the video";
    ASSERT_NE(game.Find("AdVideoUI/AdVideoCanvas"), nullptr);
    EXPECT_TRUE(game.Find("AdVideoUI/AdVideoCanvas")->activeInHierarchy());
    EXPECT_EQ(game.Find("AdVideoUI/AdVideoCanvas/Countdown/Text")->GetComponent<Text>()->text, "3");
    EXPECT_EQ(game.PrefInt("IsBgmMute", -1), 1);
    game.RunFor(1.5);
    EXPECT_TRUE(game.Find("AdVideoUI/Stage/Board")->activeInHierarchy()) << "the merging board after the globe";
    EXPECT_EQ(game.Find("AdVideoUI/AdVideoCanvas/Countdown/Text")->GetComponent<Text>()->text, "2");
    game.RunFor(1.6);
    EXPECT_TRUE(SceneCanvasDrawn(game));
    EXPECT_EQ(Camera::main()->cullingMask, sceneMask);
    EXPECT_FALSE(game.Find("AdVideoUI/AdVideoCanvas")->activeInHierarchy());
    EXPECT_EQ(SavedRecord(game)._magicStickItemCount, sticks + 2);
    EXPECT_EQ(game.PrefInt("IsBgmMute", -1), 0);
    EXPECT_TRUE(game.LogHas("probability : 10 type : TierUp count : 1"));

    // The next one, closed by the player halfway: nothing more.
    game.RunFor(2.0);
    ASSERT_TRUE(game.Tap("Canvas/ShopUI/RewardUI/Button_Ok"));
    game.RunFor(1.0);
    ASSERT_TRUE(AdManager::GetSharedInstance().IsLoaded());
    ASSERT_TRUE(game.Tap("Canvas/ShopUI/Window/AdReward/Button_Watch"));
    game.RunFor(1.5);
    // The close button asks first, and the video holds while it asks.
    ASSERT_TRUE(game.Tap("AdVideoUI/AdVideoCanvas/Button_Close"));
    const std::string countdown = "AdVideoUI/AdVideoCanvas/Countdown/Text";
    const std::string left = game.Find(countdown)->GetComponent<Text>()->text;
    game.RunFor(4);
    ASSERT_TRUE(game.Find("AdVideoUI/AdVideoCanvas/CloseQuestion")->activeInHierarchy());
    EXPECT_EQ(game.Find(countdown)->GetComponent<Text>()->text, left) << "held while asked";
    EXPECT_FALSE(game.LogHas("CanceledAdShow"));
    // Continue: the video goes on from where it stood; then closed for good.
    ASSERT_TRUE(game.Tap("AdVideoUI/AdVideoCanvas/CloseQuestion/Window/Button_Continue"));
    game.RunFor(1.1);
    EXPECT_FALSE(game.Find("AdVideoUI/AdVideoCanvas/CloseQuestion")->activeInHierarchy());
    EXPECT_NE(game.Find(countdown)->GetComponent<Text>()->text, left) << "running again";
    EXPECT_TRUE(game.Find("AdVideoUI/AdVideoCanvas")->activeInHierarchy()) << "the held time was not lost";
    ASSERT_TRUE(game.Tap("AdVideoUI/AdVideoCanvas/Button_Close"));
    game.RunFor(0.3);
    ASSERT_TRUE(game.Tap("AdVideoUI/AdVideoCanvas/CloseQuestion/Window/Button_Close"));
    game.RunFor(3);
    EXPECT_TRUE(game.LogHas("CanceledAdShow"));
    EXPECT_TRUE(SceneCanvasDrawn(game));
    EXPECT_EQ(SavedRecord(game)._magicStickItemCount, sticks + 2);
    EXPECT_TRUE(shop->IsPanelShown());
}

}  // namespace
