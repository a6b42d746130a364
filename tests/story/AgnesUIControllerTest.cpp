/*
 * Drives the Agnes overlay on an otherwise empty stage, in its two forms: a plain hint, and a
 * question with No and Yes buttons. The tests open it through the controller's two calls, answer
 * by tap or Escape, and then read its nodes. They also compare the number of back-key handlers
 * with the count taken in set-up, because an overlay that closes without removing its handler
 * would leave a stale one to catch the next key press.
 */
#include "story/AgnesUIController.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "story/AgnesUIPrefab.h"
#include "art/SpriteManager.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

using Ex = Enums::ExpressionType;

class AgnesOverlay : public ::testing::Test {
  protected:
    GameHarness game;
    AgnesUIController* overlay = nullptr;
    SpriteManager* sprites = nullptr;
    // Count of back-key handlers once the overlay has started up. The tests check against this
    // plus one, not against fixed totals.
    int baseHandlers = 0;

    // The order matters: the stage is loaded before the canvas is made, so the nodes belong to it,
    // and the sprites are assigned before the step that lets the overlay start. WorldScene is
    // registered so that Yes has somewhere to go.
    void SetUp() override {
        SceneManager::AddScene(1, "WorldScene", [] { Node::Create("WorldStandIn"); });
        // A bare stage, so only the panel under test runs.
        SceneManager::AddScene(9, "StoryStage", [] {});
        SceneManager::LoadScene("StoryStage");
        game.Step();
        Node& canvas = GameHarness::MakeCanvas();
        sprites = &Node::Create("SpriteManager").AddComponent<SpriteManager>();
        overlay = &AgnesUIPrefab::Create(canvas);
        overlay->_sprites = sprites;
        game.Step();
        baseHandlers = Handlers();
    }

    static int Handlers() { return AndroidBackButtonManager::GetSharedInstance().GetBackButtonListCount(); }
    bool Shown() const { return overlay->node().activeSelf(); }
    // True needs both buttons, so a false result means that at least one is hidden.
    bool ButtonsShown() const {
        return overlay->_buttonNo->node().activeSelf() && overlay->_buttonYes->node().activeSelf();
    }
};

}  // namespace

TEST_F(AgnesOverlay, StartsHidden) {
    EXPECT_EQ(AgnesUIController::_instance.Get(), overlay);
    EXPECT_FALSE(Shown());
}

TEST_F(AgnesOverlay, HintShowsHerInTheGivenDressAndTheBackKeyClosesIt) {
    overlay->SetAgensUI(true, 3, "Find a treasure in India to unlock this!");
    game.Step();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FALSE(overlay->_background->enabled());
    EXPECT_EQ(overlay->agnesText->text, "Find a treasure in India to unlock this!");
    // Dress 3 comes from the call's second argument, whereas the question form takes its dress
    // from GameData.
    EXPECT_EQ(overlay->agnesImage->sprite->path, sprites->GetAgnesCostumeSprite(3, Ex::Normal)->path);
    EXPECT_EQ(overlay->agnesImage->node().GetComponent<RectTransform>()->sizeDelta, Vector2(480, 576));
    EXPECT_EQ(Handlers(), baseHandlers + 1);
    game.Key(KeyCode::Escape);
    game.Step();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Handlers(), baseHandlers);
}

// Even a call that hides the overlay adds one handler, so the count is one up with nothing on
// screen until Escape takes it off again.
TEST_F(AgnesOverlay, HidingStillRegistersAHandlerThatOnlyCleansUp) {
    overlay->SetAgensUI(false, 0, "");
    game.Step();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Handlers(), baseHandlers + 1);
    game.Key(KeyCode::Escape);
    game.Step();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Handlers(), baseHandlers);
}

TEST_F(AgnesOverlay, QuestionSmilesInTheStoredDressAndNoOrBackCloses) {
    GameData::SetSeletedDress(5);
    overlay->SetAgensUIWithButton("Back to the world map?");
    game.Step();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(overlay->_background->enabled());
    EXPECT_EQ(overlay->agnesImage->sprite->path, sprites->GetAgnesCostumeSprite(5, Ex::Smile)->path);
    ASSERT_TRUE(game.Tap("Canvas/AgnesUI/Button_No"));
    game.Step();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(overlay->_background->enabled());
    EXPECT_EQ(Handlers(), baseHandlers);

    // The second round opens the overlay again after No has closed it, and this time answers with
    // the back key.
    overlay->SetAgensUIWithButton("Back to the world map?");
    game.Step();
    game.Key(KeyCode::Escape);
    game.Step();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Handlers(), baseHandlers);
    // The back key must count as No, so the stage is still the active scene.
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "StoryStage");
}

TEST_F(AgnesOverlay, YesLeavesForTheWorld) {
    overlay->SetAgensUIWithButton("Back to the world map?");
    game.Step(2);
    ASSERT_TRUE(game.Tap("Canvas/AgnesUI/Button_Yes"));
    // Leaving may take many frames, so this polls for the new scene up to a limit instead of
    // stepping a fixed number.
    EXPECT_TRUE(game.RunUntil([] { return SceneManager::GetActiveSceneName() == "WorldScene"; }, 10));
}
