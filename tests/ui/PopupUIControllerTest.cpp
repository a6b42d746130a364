#include "ui/PopupUIController.h"

#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/UiShellScene.h"

namespace {

struct PopupTest : ::testing::Test {
    void SetUp() override {
        UiShellScene::Open(game);
        AndroidBackButtonManager::GetSharedInstance().ClearBackButtonEvent();
        popup = PopupUIController::_instance.Get();
        ASSERT_NE(popup, nullptr);
    }
    Node* Part(const char* name) const { return game.Find(std::string("Canvas/PopupUI/") + name); }
    Vector2 Position(const char* name) const { return Part(name)->GetComponent<RectTransform>()->anchoredPosition; }
    std::string Label(const char* path) const { return Part(path)->GetComponent<Text>()->text; }
    int BackHandlers() const { return AndroidBackButtonManager::GetSharedInstance().GetBackButtonListCount(); }
    void Settle() { game.RunFor(0.3); }

    GameHarness game;
    PopupUIController* popup = nullptr;
    int ok = 0, cancel = 0, back = 0;
};

}  // namespace

TEST_F(PopupTest, StartsHiddenAndShowsBothFormsWithTheirLayouts) {
    EXPECT_FALSE(popup->IsPanelShown());
    const Vector2 okPos = Position("OkButton"), singlePos = Position("SingleButtonAnchor");
    ASSERT_NE(okPos, singlePos);

    popup->SetOnPopupUI("Quit", "Really?", "Yes", "No", [&] { ++ok; }, [&] { ++cancel; }, nullptr);
    Settle();
    EXPECT_TRUE(popup->IsPanelShown());
    EXPECT_EQ(Label("Title"), "Quit");
    EXPECT_EQ(Label("Script"), "Really?");
    EXPECT_EQ(Label("OkButton/Text"), "Yes");
    EXPECT_EQ(Label("CancelButton/Text"), "No");
    EXPECT_TRUE(Part("CancelButton")->activeSelf());
    EXPECT_EQ(Position("OkButton"), okPos);
    EXPECT_EQ(BackHandlers(), 1);
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/CancelButton"));
    Settle();

    popup->SetOnPopupUI("Note", "Done.", "OK", [&] { ++ok; });
    Settle();
    EXPECT_FALSE(Part("CancelButton")->activeSelf());
    EXPECT_EQ(Position("OkButton"), singlePos);
    EXPECT_EQ(Label("OkButton/Text"), "OK");
}

TEST_F(PopupTest, EachButtonRunsItsEventOnceAndCloses) {
    popup->SetOnPopupUI("T", "S", "Yes", "No", [&] { ++ok; }, [&] { ++cancel; }, nullptr);
    Settle();
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
    Settle();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_FALSE(popup->IsPanelShown());
    EXPECT_EQ(BackHandlers(), 0);

    // The OK event was cleared when it ran; the cancel event stays until it runs.
    popup->OkButtonEvent();
    EXPECT_EQ(ok, 1);
    popup->CancelButtonEvent();
    popup->CancelButtonEvent();
    EXPECT_EQ(cancel, 1);
}

TEST_F(PopupTest, TheCrossRunsNoEventAndKeepsThemStored) {
    popup->SetOnPopupUI("T", "S", "Yes", "No", [&] { ++ok; }, [&] { ++cancel; }, [&] { ++back; });
    Settle();
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/CloseButton"));
    Settle();
    EXPECT_EQ(ok + cancel + back, 0);
    EXPECT_FALSE(popup->IsPanelShown());
    EXPECT_EQ(BackHandlers(), 0);
    popup->BackButtonEvent();
    EXPECT_EQ(back, 1);
}

TEST_F(PopupTest, TheBackKeyRunsTheBackEventAndAnEmptyOneKeepsTheStoredOne) {
    popup->SetOnPopupUI("T", "S", "Yes", "No", nullptr, nullptr, [&] { ++back; });
    Settle();
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/CloseButton"));
    Settle();
    popup->SetOnPopupUI("T", "S", "Yes", "No", nullptr, nullptr, nullptr);
    Settle();
    game.Key(KeyCode::Escape);
    Settle();
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(popup->IsPanelShown());
    EXPECT_EQ(BackHandlers(), 0);
}

TEST_F(PopupTest, AnEventThatOpensTheNextQuestionLeavesItsOwnEventsInPlace) {
    popup->SetOnPopupUI("First", "S", "Next", [&] {
        popup->SetOnPopupUI("Second", "S", "Yes", "No", [&] { ++ok; }, nullptr, nullptr);
    });
    Settle();
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
    // As on the phone, the popup closes right after its event; the second question's event stays.
    popup->OkButtonEvent();
    EXPECT_EQ(ok, 1);
}
