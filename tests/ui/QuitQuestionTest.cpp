// The back key on the title and on the world map asks whether to quit: No (or the back key again)
// puts the question away and leaves it the back key's action, Yes quits.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "harness/GameHarness.h"
#include "platform/Application.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"
#include "world/WorldSceneFixture.h"

namespace {

struct QuitCase {
    const char* name;
    bool worldMap;  // else the title, as the game boots
};
void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class QuitQuestion : public WorldSceneFixture, public ::testing::WithParamInterface<QuitCase> {
  protected:
    bool Shown() const { return PopupUIController::_instance && PopupUIController::_instance->IsPanelShown(); }
};

}  // namespace

TEST_P(QuitQuestion, TheBackKeyAsksAndOnlyYesQuits) {
    if (GetParam().worldMap) {
        Open([] { Progress(0); });
        game.RunFor(0.3);
    } else {
        game.Step();
    }
    auto& backButton = AndroidBackButtonManager::GetSharedInstance();
    const int handlers = backButton.GetBackButtonListCount();
    EXPECT_GE(handlers, 1);

    game.Key(KeyCode::Escape);
    game.RunFor(0.3);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextAt("Canvas/PopupUI/Title"), Localized("Pop_Quit_Title"));
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/CancelButton"));
    game.RunFor(0.3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(backButton.GetBackButtonListCount(), handlers) << "the quit question is the back key's action again";
    EXPECT_FALSE(Application::quitRequested());

    // The back key over the question puts it back too; a third press asks again.
    game.Key(KeyCode::Escape);
    game.Key(KeyCode::Escape);
    game.RunFor(0.3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(backButton.GetBackButtonListCount(), handlers);
    game.Key(KeyCode::Escape);
    game.RunFor(0.1);
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
    EXPECT_TRUE(Application::quitRequested() || !game.app().isRunning());
}

INSTANTIATE_TEST_SUITE_P(Screens, QuitQuestion,
                         ::testing::Values(QuitCase{"Title", false}, QuitCase{"WorldMap", true}),
                         [](const auto& p) { return std::string(p.param.name); });
