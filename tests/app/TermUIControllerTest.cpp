// The terms panel on the title scene: the agree checks in any order, the pages in the player's
// language, the documents' scrolling boxes and the quit question of the back key.
#include "app/TermUIController.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "fakes/FakeServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupUIController.h"

namespace {

const std::string kWindow = "Canvas/TermUI/Window";
const std::string kPrivacyAgree = kWindow + "/Privacy/Button_Agree";
const std::string kTermAgree = kWindow + "/Terms/Button_Agree";

// The title scene of a new player, run until the terms panel is up.
struct TermsTest : ::testing::Test {
    explicit TermsTest(HarnessOptions options = {}) : game(std::move(options)) {}
    void SetUp() override {
        SceneManager::AddScene(1, "WorldScene", [] { Node::Create("WorldStandIn"); });
        SceneManager::AddScene(2, "InGameScene", [] { Node::Create("BoardStandIn"); });
        terms = TermUIController::_instance.Get();
        ASSERT_NE(terms, nullptr);
        ASSERT_TRUE(game.RunUntil([&] { return terms->IsPanelShown(); }, 2));
        game.RunFor(0.4);
    }
    bool Checked(const std::string& section) const {
        const auto* image = game.Find(kWindow + "/" + section + "/Button_Agree/Check")->GetComponent<Image>();
        return image->sprite == terms->_checkImageList[1];
    }
    GameHarness game;
    TermUIController* terms = nullptr;
};

}  // namespace

TEST_F(TermsTest, BothChecksInAnyOrderCloseThePanelAndGoOnOnce) {
    struct Case {
        const char* taps;  // p: privacy, t: terms of service
        const char* openAfter;  // '1' while the panel should still be open after that tap
    };
    for (const Case c : {Case{"pt", "10"}, Case{"tp", "10"}, Case{"ppt", "111"}, Case{"pptp", "1110"},
                         Case{"ttpt", "1110"}, Case{"ttpp", "1111"}}) {
        SCOPED_TRACE(c.taps);
        int done = 0;
        terms->SetOnUI([&] { ++done; });
        game.RunFor(0.3);
        bool privacy = false, service = false;
        for (size_t i = 0; c.taps[i]; ++i) {
            const bool isPrivacy = c.taps[i] == 'p';
            ASSERT_TRUE(game.Tap(isPrivacy ? kPrivacyAgree : kTermAgree));
            (isPrivacy ? privacy : service) = !(isPrivacy ? privacy : service);
            EXPECT_EQ(terms->isPrivacyAgree(), privacy);
            EXPECT_EQ(terms->isTermAgree(), service);
            EXPECT_EQ(Checked("Privacy"), privacy);
            EXPECT_EQ(Checked("Terms"), service);
            EXPECT_EQ(done, c.openAfter[i] == '1' ? 0 : 1) << "after tap " << i;
            game.RunFor(PanelController::kHideDelay + 0.05);
            EXPECT_EQ(terms->IsPanelShown(), c.openAfter[i] == '1') << "after tap " << i;
        }
        game.RunFor(0.4);
        // Un-check both for the next order.
        if (terms->isPrivacyAgree()) terms->PrivacyAgreeEvent();
        if (terms->isTermAgree()) terms->TermAgreeEvent();
    }
}

TEST_F(TermsTest, TheLinksOpenTheKoreanPagesForKoreanAndTheEnglishOnesOtherwise) {
    const auto& opened = game.services().device.openedUrls();
    ASSERT_TRUE(game.Tap(kWindow + "/Privacy/Button_Link"));
    ASSERT_TRUE(game.Tap(kWindow + "/Terms/Button_Link"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], Settings::GetString("privacyPolicyUrlEn"));
    EXPECT_EQ(opened[1], Settings::GetString("termsOfServiceUrlEn"));
    EXPECT_NE(opened[0].find("/privacy?lang=en"), std::string::npos);
    EXPECT_NE(opened[1].find("/terms?lang=en"), std::string::npos);
    EXPECT_TRUE(terms->IsPanelShown()) << "a link leaves the panel as it was";
}

struct KoreanTermsTest : TermsTest {
    KoreanTermsTest() : TermsTest({.settings = {{"lang", "ko"}}}) {}
};

TEST_F(KoreanTermsTest, AKoreanPlayerReadsAndOpensTheKoreanDocuments) {
    ASSERT_TRUE(game.Tap(kWindow + "/Privacy/Button_Link"));
    ASSERT_TRUE(game.Tap(kWindow + "/Terms/Button_Link"));
    const auto& opened = game.services().device.openedUrls();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], Settings::GetString("privacyPolicyUrlKo"));
    EXPECT_EQ(opened[1], Settings::GetString("termsOfServiceUrlKo"));
    EXPECT_EQ(terms->_documents[0].text->text.rfind("로바로 개인정보 처리방침", 0), 0u);
    EXPECT_EQ(terms->_documents[1].text->text.rfind("로바로 서비스 이용약관", 0), 0u);
}

TEST_F(TermsTest, EachDocumentScrollsInABoxSizedToItsText) {
    for (const auto& document : terms->_documents) {
        const Text& text = *document.text;
        const float h = text.preferredHeight() * 1.01f;
        EXPECT_FALSE(text.text.empty());
        EXPECT_NEAR(document.content->sizeDelta.y, h, 0.5f);
        EXPECT_EQ(document.content->sizeDelta.x, 0.0f);
        const auto* rect = text.node().GetComponent<RectTransform>();
        EXPECT_NEAR(rect->anchoredPosition.y, -h, 0.5f);
        EXPECT_EQ(rect->sizeDelta.x, TermUIController::kTextWidth);
        EXPECT_GT(h, 270.0f) << "longer than its box, so it scrolls";
    }
    EXPECT_EQ(terms->_documents[0].text->text.rfind("Rovaro Privacy Policy", 0), 0u);
    EXPECT_EQ(terms->_documents[1].text->text.rfind("Rovaro Terms of Service", 0), 0u);
}

TEST_F(TermsTest, APageNoBrowserTakesIsLoggedAndThePanelGoesOn) {
    Settings::Set("privacyPolicyUrlEn", "file:///etc/passwd");
    ASSERT_TRUE(game.Tap(kWindow + "/Privacy/Button_Link"));
    EXPECT_TRUE(game.services().device.openedUrls().empty());
    const int line = game.LogIndex("file:///etc/passwd", 0, true);
    EXPECT_GE(line, 0);
    EXPECT_EQ(game.LogIndex("file:///etc/passwd", line + 1, true), -1) << "one line";
    ASSERT_TRUE(game.Tap(kPrivacyAgree));
    ASSERT_TRUE(game.Tap(kTermAgree));
    EXPECT_TRUE(GameData::GetIsTermAgree());
    EXPECT_TRUE(game.RunUntil([] { return SceneManager::GetActiveSceneName() == "LoadingScene"; }, 1))
        << "the title goes on past the terms";
}

TEST_F(TermsTest, TheBackKeyAsksWhetherToQuitAsOftenAsItIsPressed) {
    for (int round = 0; round < 2; ++round) {
        game.Key(KeyCode::Escape);
        game.RunFor(0.4);
        ASSERT_TRUE(PopupUIController::_instance->IsPanelShown()) << "round " << round;
        if (round == 0) {
            ASSERT_TRUE(game.Tap("Canvas/PopupUI/CancelButton"));
        } else {
            game.Key(KeyCode::Escape);  // the back key inside the question is a No
        }
        game.RunFor(0.4);
        EXPECT_FALSE(PopupUIController::_instance->IsPanelShown());
        EXPECT_TRUE(terms->IsPanelShown());
    }
    game.Key(KeyCode::Escape);
    game.RunFor(0.4);
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuit();
}
