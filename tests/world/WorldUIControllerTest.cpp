#include "world/WorldUIController.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "ui/PopupUIController.h"
#include "world/WorldSceneFixture.h"

namespace {

class WorldUIControllerTest : public WorldSceneFixture {
protected:
    void OpenWithSavedBoard(int cutScene, bool tutorialDone) {
        Open([&] {
            Progress(1);
            GameData::SetCutSceneCount(cutScene);
            GameData::SetIsTreasureTutorialClear(tutorialDone);
            GameData::AddPrevData(std::vector<int>(16, 0));
            GameData::AddPrevData({1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
        });
    }
    bool PopupShown() const { return PopupUIController::_instance && PopupUIController::_instance->IsPanelShown(); }
    std::string PopupTitle() const { return TextAt("Canvas/PopupUI/Title"); }
};

}  // namespace

TEST_F(WorldUIControllerTest, ASavedBoardIsOfferedHalfASecondAfterTheStart) {
    OpenWithSavedBoard(4, true);
    game.RunFor(0.4);
    EXPECT_FALSE(PopupShown());
    game.RunFor(0.15);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupTitle(), Localized("Pop_Caution_Title"));
    EXPECT_EQ(TextAt("Canvas/PopupUI/Script"), Localized("Pop_Caution_Continue"));
    game.RunFor(0.3);

    ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
    EXPECT_TRUE(GameData::GetIsContinuousPlay());
    EXPECT_EQ(GameData::GetNextScene(), Enums::SceneType::IN_GAME_SCENE);
    EXPECT_EQ(GameData::GetPrevDataCount(), 2) << "the board comes back";
    EXPECT_TRUE(game.RunUntil([] { return SceneManager::GetActiveSceneName() == "LoadingScene"; }, 1));
}

TEST_F(WorldUIControllerTest, NoDiscardsTheSavedBoardAndStartsAPendingTreasureTutorial) {
    struct Case {
        int cutScene;
        bool tutorialDone;
        bool expectTutorial;
    };
    for (const Case& c : {Case{4, true, false}, Case{3, false, true}}) {
        OpenWithSavedBoard(c.cutScene, c.tutorialDone);
        EXPECT_FALSE(TutorialPhase()) << "a saved board is asked about first";
        game.RunFor(0.9);
        ASSERT_TRUE(game.Tap("Canvas/PopupUI/CancelButton"));
        EXPECT_EQ(GameData::GetPrevDataCount(), 0);
        EXPECT_FALSE(GameData::GetIsContinuousPlay());
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "WorldScene");
        EXPECT_EQ(TutorialPhase().has_value(), c.expectTutorial);
        EXPECT_EQ(Shown("Canvas/WorldUI/WorldMainUI/Contents/BottomUI/Button_Play"), !c.expectTutorial);
    }
}
