#include "ui/AndroidBackButtonManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/GameHarness.h"
#include "platform/Behaviour.h"
#include "ui/PanelController.h"
#include "ui/PopupUIController.h"
#include "ui/UiShellScene.h"

namespace {

// Records which of its handlers ran.
class Recorder : public Behaviour {
public:
    void Base() { log.push_back("base"); }
    void Panel() { log.push_back("panel"); }
    std::vector<std::string> log;
};

using Callback = AndroidBackButtonManager::VoidCallback;

struct BackKeyTest : ::testing::Test {
    void SetUp() override {
        UiShellScene::Open(game);
        manager = &AndroidBackButtonManager::GetSharedInstance();
        manager->ClearBackButtonEvent();
        recorder = &Node::Create("Recorder").AddComponent<Recorder>();
    }
    GameHarness game;
    AndroidBackButtonManager* manager = nullptr;
    Recorder* recorder = nullptr;
};

}  // namespace

TEST_F(BackKeyTest, TheLastHandlerRunsOnEveryPressAndStays) {
    manager->SetBackButtonEvent(Callback::Of(*recorder, &Recorder::Base));
    for (int i = 0; i < 3; ++i) game.Key(KeyCode::Escape);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"base", "base", "base"}));
    EXPECT_EQ(manager->GetBackButtonListCount(), 1);
}

TEST_F(BackKeyTest, TheNewestOfSeveralRunsAndIsRemoved) {
    manager->SetBackButtonEvent(Callback::Of(*recorder, &Recorder::Base));
    manager->SetBackButtonEvent(Callback::Of(*recorder, &Recorder::Panel));
    game.Key(KeyCode::Escape);
    game.Key(KeyCode::Escape);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"panel", "base"}));
    EXPECT_EQ(manager->GetBackButtonListCount(), 1);
}

TEST_F(BackKeyTest, APopupOverAPanelTakesTheKeyAndThePanelStays) {
    manager->SetBackButtonEvent(Callback::Of(*recorder, &Recorder::Base));
    auto* panel = game.Find("Canvas/TestPanel")->GetComponent<PanelController>();
    panel->SetOnPanel(true);
    manager->SetBackButtonEvent(Callback::Of(*recorder, &Recorder::Panel));
    int backEvents = 0;
    auto& popup = *PopupUIController::_instance.Get();
    popup.SetOnPopupUI("Title", "Text", "OK", "Cancel", nullptr, nullptr, [&] { ++backEvents; });
    ASSERT_EQ(manager->GetBackButtonListCount(), 3);

    game.Key(KeyCode::Escape);
    game.RunFor(0.3);
    EXPECT_EQ(backEvents, 1);
    EXPECT_FALSE(popup.IsPanelShown());
    EXPECT_TRUE(panel->IsPanelShown());
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_EQ(manager->GetBackButtonListCount(), 2) << "the panel's handler stays registered";
    game.Key(KeyCode::Escape);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"panel"}));
}

TEST_F(BackKeyTest, EmptyListsAndUnknownHandlersAreHarmless) {
    game.Key(KeyCode::Escape);
    manager->RemoveBackButtonEvent(Callback::Of(*recorder, &Recorder::Base));
    EXPECT_EQ(manager->GetBackButtonListCount(), 0);
    EXPECT_TRUE(recorder->log.empty());
}

TEST_F(BackKeyTest, RemovalFindsTheOldestEqualHandler) {
    auto& other = Node::Create("Other").AddComponent<Recorder>();
    EXPECT_TRUE(Callback::Of(*recorder, &Recorder::Base) == Callback::Of(*recorder, &Recorder::Base));
    EXPECT_FALSE(Callback::Of(*recorder, &Recorder::Base) == Callback::Of(*recorder, &Recorder::Panel));
    EXPECT_FALSE(Callback::Of(*recorder, &Recorder::Base) == Callback::Of(other, &Recorder::Base));

    manager->SetBackButtonEvent(Callback::Of(*recorder, &Recorder::Base));
    manager->SetBackButtonEvent(Callback::Of(other, &Recorder::Base));
    manager->SetBackButtonEvent(Callback::Of(*recorder, &Recorder::Base));
    manager->RemoveBackButtonEvent(Callback::Of(*recorder, &Recorder::Base));
    ASSERT_EQ(manager->GetBackButtonListCount(), 2);
    game.Key(KeyCode::Escape);  // the newest: recorder's
    game.Key(KeyCode::Escape);  // the last one left: other's
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"base"}));
    EXPECT_EQ(other.log, (std::vector<std::string>{"base"}));
}

TEST_F(BackKeyTest, AHandlerWhoseObjectDiedDoesNothing) {
    manager->SetBackButtonEvent(Callback::Of(*recorder, &Recorder::Base));
    Node::Destroy(recorder->node());
    game.Step();
    game.Key(KeyCode::Escape);
    EXPECT_EQ(manager->GetBackButtonListCount(), 1);
}

TEST_F(BackKeyTest, TheListLivesAcrossSceneLoads) {
    manager->SetBackButtonEvent(Callback::Of(*recorder, &Recorder::Base));
    UiShellScene::Open(game, "UiShellScene2");
    EXPECT_EQ(&AndroidBackButtonManager::GetSharedInstance(), manager);
    EXPECT_EQ(manager->GetBackButtonListCount(), 1);
}
