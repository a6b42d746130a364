// The collection's panels reached from the play screen: the block viewer's button, and the
// landmark result's details, which hand back to the result when they close.
#include <gtest/gtest.h>

#include "board/PlayTestKit.h"
#include "collection/BlockInfoUIController.h"
#include "collection/BuildingDetailController.h"
#include "collection/BuildingInfoController.h"
#include "collection/BuildingItemController.h"
#include "localization/LocalizationManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

TEST(PlaySceneCollection, TheBlockButtonOpensTheViewerAtTheHighestBuildingFound) {
    PlayFixture play({.country = Enums::Country::France, .foundTier = 6});
    ASSERT_TRUE(play.WaitForBoard());
    ASSERT_TRUE(play.game.Tap("Canvas/PlaySceneUI/CenterUI/Button_BlockInfo"));
    BlockInfoUIController& viewer = *BlockInfoUIController::_instance.Get();
    EXPECT_TRUE(viewer.IsShown());
    play.game.RunFor(0.6);  // the carousel turns the sixth block to the front
    EXPECT_EQ(viewer.GetSelectedTier(), 6);
    EXPECT_EQ(viewer.GetBlocks().size(), 10u);
    ASSERT_TRUE(play.game.Tap("Canvas/Panels/BlockInfoUI/Button_Close"));
    EXPECT_FALSE(viewer.IsShown());
    EXPECT_TRUE(play.session().IsInputEnable());
}

TEST(PlaySceneCollection, TheLandmarkResultsDetailsShowTheLandmarkAndReturnToTheResult) {
    PlayFixture play({.country = Enums::Country::France, .foundTier = 10});
    ASSERT_TRUE(play.WaitForBoard());
    ResultUIController& result = *ResultUIController::_instance.Get();
    result.SetFindLastBuilding();
    play.game.RunFor(0.5);
    ASSERT_TRUE(play.game.Tap("Canvas/Panels/ResultUI/Content/Buttons/Button_More"));
    BuildingDetailController& detail = *BuildingDetailController::_instance.Get();
    EXPECT_TRUE(detail.IsPanelShown());
    EXPECT_EQ(detail._buildingIndex, 9);
    EXPECT_TRUE(detail._isResult);
    EXPECT_EQ(detail._buildingName->text,
              LocalizationManager::GetSharedInstance().GetBuildingName(Enums::Country::France, 10));
    EXPECT_EQ(result._resultCanvasGroup->alpha, 0);
    play.game.RunFor(0.3);
    ASSERT_TRUE(play.game.Tap("Canvas/Panels/BuildingDetailUI/Button_Close"));
    EXPECT_EQ(result._resultCanvasGroup->alpha, 1);
    play.game.RunFor(0.4);
    EXPECT_FALSE(detail.IsPanelShown());
}

TEST(PlaySceneCollection, AMergeToANewTierRevealsItsCardAtOnce) {
    PlayFixture play({.foundTier = 3, .savedBoard = Rows{". . . .", ". . . .", ". . . .", "3 3 . ."}});
    ASSERT_TRUE(play.WaitForBoard());
    BuildingInfoController& info = *BuildingInfoController::_instance.Get();
    info.SetOnUI();
    info.CloseUI();
    play.game.RunFor(0.4);
    BuildingItemController& card = *info._buildingItemList[1][3];
    EXPECT_EQ(card._buildingImage->color, BuildingItemController::Silhouette());
    play.KeyTurn(KeyCode::LeftArrow);  // 3 + 3: France's fourth building
    EXPECT_EQ(card._buildingImage->color, Color::White());
    EXPECT_EQ(card._buildingName->text,
              LocalizationManager::GetSharedInstance().GetBuildingName(Enums::Country::France, 4));
    EXPECT_EQ(BuildingInfoController::_instance->_buildingItemList[1][4]->_buildingImage->color,
              BuildingItemController::Silhouette());
}

TEST(PlaySceneCollection, AMergeBeforeTheEncyclopediaFirstOpensShowsOnItsCard) {
    PlayFixture play({.foundTier = 3, .savedBoard = Rows{". . . .", ". . . .", ". . . .", "3 3 . ."}});
    ASSERT_TRUE(play.WaitForBoard());
    BuildingInfoController& info = *BuildingInfoController::_instance.Get();
    play.KeyTurn(KeyCode::LeftArrow);  // 3 + 3: France's fourth building
    ASSERT_TRUE(info._buildingItemList[1].empty());
    ASSERT_TRUE(play.game.Tap("Canvas/PlaySceneUI/CenterUI/Button_BuildingInfo"));
    ASSERT_EQ(info._buildingItemList[1].size(), 10u);
    EXPECT_EQ(info._buildingItemList[1][3]->_buildingImage->color, Color::White());
    EXPECT_EQ(info._buildingItemList[1][3]->_buildingName->text,
              LocalizationManager::GetSharedInstance().GetBuildingName(Enums::Country::France, 4));
    EXPECT_EQ(info._buildingItemList[1][4]->_buildingImage->color, BuildingItemController::Silhouette());
}
