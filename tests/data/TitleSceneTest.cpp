/*
 * Plays the title scene on the game clock of a GameHarness: the wait, the terms panel, the login
 * step, the loading scene and then the scene the player's flags call for. Tests set those flags
 * through GameData before running frames, and read the outcome from the active scene's name, the
 * clock and the log. Others cover what can interrupt or change the title, such as a popup, an
 * unreadable store or another language, and the loading panel on its own.
 */
#include "app/CISceneController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data/GameData.h"
#include "app/LoadingSceneManager.h"
#include "app/TermUIController.h"
#include "app/LoadingUIController.h"
#include "app/LoadingUIPrefab.h"
#include "harness/GameHarness.h"
#include "localization/LocalizationManager.h"
#include "platform/Application.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"

namespace {

// Stands in for the playing scenes, which come with their own screens.
void BuildStandIns() {
    SceneManager::AddScene(1, "WorldScene", [] { Node::Create("WorldStandIn"); });
    SceneManager::AddScene(2, "InGameScene", [] { Node::Create("BoardStandIn"); });
}

// Steps until the scene is loaded; the game time then, or -1.
double TimeOfScene(GameHarness& game, const std::string& name, double maxSeconds = 3) {
    // A timeout gives -1, which the callers' `> 0` and near-time checks both reject, so they need
    // no check of their own for it.
    if (!game.RunUntil([&] { return SceneManager::GetActiveSceneName() == name; }, maxSeconds)) return -1;
    return Time::time();
}

}  // namespace

TEST(TitleScene, ANewPlayerAgreesToTheTermsAndGoesToTheBoardThroughTheLoadingScene) {
    GameHarness game;
    BuildStandIns();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "TitleScene");
    EXPECT_EQ(Application::targetFrameRate, 60);
    auto* terms = TermUIController::_instance.Get();
    ASSERT_NE(terms, nullptr);
    // The two waits close in on the opening moment: still hidden at 0.95 s, shown at most about
    // 0.1 s later.
    game.RunFor(0.95);
    EXPECT_FALSE(terms->IsPanelShown());
    ASSERT_TRUE(game.RunUntil([&] { return terms->IsPanelShown(); }, 0.1));
    EXPECT_NEAR(Time::time(), CISceneController::kTitleWait, 0.05);

    // The panel waits for the player however long it takes.
    game.RunFor(3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "TitleScene");
    EXPECT_FALSE(GameData::GetIsTermAgree());
    ASSERT_TRUE(game.Tap("Canvas/TermUI/Window/Terms/Button_Agree"));
    ASSERT_TRUE(game.Tap("Canvas/TermUI/Window/Privacy/Button_Agree"));
    EXPECT_TRUE(GameData::GetIsTermAgree());
    // Read from the preferences too, so the agreement must be stored by now and not only held in
    // memory.
    EXPECT_EQ(game.PrefInt("IsTermAgree"), 1);
    const double agreed = Time::time();
    // The harness's player has chosen guest play before.
    EXPECT_GE(game.LogIndex("LoginUI : Guest"), 0);

    // Counted from the second tap, not from the start of the scene, because the panel held the
    // title for as long as the player took.
    EXPECT_NEAR(TimeOfScene(game, "LoadingScene"), agreed + CISceneController::kNextSceneWait, 0.05);
    EXPECT_EQ(GameData::GetNextScene(), Enums::SceneType::IN_GAME_SCENE);
    EXPECT_GT(TimeOfScene(game, "InGameScene"), 0);
    EXPECT_NE(game.Find("BoardStandIn"), nullptr);
}

TEST(TitleScene, WhereAPlayerGoesNext) {
    struct Case {
        bool openingSeen, tutorialDone;
        const char* scene;
    };
    // Only both flags together lead to the world scene; with either one missing the player goes to
    // the board.
    for (const Case c : {Case{true, true, "WorldScene"}, Case{true, false, "InGameScene"},
                         Case{false, true, "InGameScene"}}) {
        GameHarness game;
        BuildStandIns();
        GameData::SetIsTermAgree(true);
        // The flag is true once the opening has been seen, the reverse of how its name reads.
        GameData::SetIsFirstPlay(c.openingSeen);
        GameData::SetIsPlayTutorialClear(c.tutorialDone);
        ASSERT_GT(TimeOfScene(game, "LoadingScene"), 0);
        // With the terms agreed beforehand there is no tap to wait for: the login step comes at
        // 1.0 s of game time, and the loading scene follows kNextSceneWait later.
        const double loginStep = 1.0;
        EXPECT_NEAR(Time::time(), loginStep + CISceneController::kNextSceneWait, 0.05);
        EXPECT_TRUE(game.LogHas("LoginUI : Guest"));
        EXPECT_GT(TimeOfScene(game, c.scene), 0) << c.scene;
    }
}

TEST(TitleScene, TheLoadingSceneWaitsOnASceneNotYetMade) {
    GameHarness game;
    // The null builder leaves the scene known by index and name but with nothing to build. The
    // flags below lead to this scene, so the loading scene has to stay and log the reason.
    SceneManager::AddScene(1, "WorldScene", nullptr);
    GameData::SetIsTermAgree(true);
    GameData::SetIsFirstPlay(true);
    GameData::SetIsPlayTutorialClear(true);
    ASSERT_GT(TimeOfScene(game, "LoadingScene"), 0);
    game.RunFor(2.0);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "LoadingScene");
    EXPECT_TRUE(game.LogHas("LoadingScene: WorldScene is not built yet; staying on the loading scene"));
}

TEST(TitleScene, ShowsTheLogoOfTheCurrentLanguage) {
    for (const char* code : {"ja", "fr", "zh-Hant"}) {
        GameHarness game({.settings = {{"lang", code}}});
        game.Step();
        auto* title = CISceneController::_instance.Get();
        ASSERT_NE(title, nullptr);
        ASSERT_EQ(title->_logoList.size(), 8u);
        for (const auto& logo : title->_logoList) {
            // A logo is active exactly when its node's name is "Logo_" plus the language code, so
            // for "fr" Logo_fr is on and a logo of another name must be off.
            EXPECT_EQ(logo->activeSelf(), logo->name() == std::string("Logo_") + code) << logo->name();
        }
    }
}

TEST(TitleScene, NoLeavesTheTitleGoingOnAsBefore) {
    GameHarness game;
    BuildStandIns();
    GameData::SetIsTermAgree(true);
    game.RunFor(0.3);
    game.Key(KeyCode::Escape);
    game.RunFor(0.3);
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/CancelButton"));
    // The same moment as without a popup: the 1.0 s login step plus kNextSceneWait. The 0.3 s the
    // popup stood open must not be added.
    EXPECT_NEAR(TimeOfScene(game, "LoadingScene"), 1.2, 0.05);
}

TEST(LoadingScene, ThePanelOpensAndClosesOverAScene) {
    GameHarness game;
    SceneManager::LoadScene("WorldScene");
    game.Step();
    Node& canvas = GameHarness::MakeCanvas();
    auto& panel = LoadingUIPrefab::Create(canvas);
    EXPECT_EQ(LoadingUIController::_instance.Get(), &panel);
    game.RunFor(0.3);
    EXPECT_FALSE(panel.IsPanelShown());

    // Opening has to show in the same frame, while closing is given 0.3 s before it is checked.
    panel.SetOnUI();
    EXPECT_TRUE(panel.IsPanelShown());  // its dots: LoadingDotsTest.cpp
    panel.CloseUI();
    game.RunFor(0.3);
    EXPECT_FALSE(panel.IsPanelShown());
    // The panel goes with the canvas it was created on, and after a step the shared instance must
    // read as null instead of leading to a destroyed panel.
    Node::Destroy(canvas);
    game.Step();
    EXPECT_EQ(LoadingUIController::_instance.Get(), nullptr);
}

TEST(TitleScene, AnUnreadableStoreIsToldOnceInThePlayersLanguageAndTheFileIsKept) {
    // Starts like a SQLite database, but the 16th byte is 0x5a where the format's header has a
    // zero, and filler follows.
    const std::string damaged = "SQLite format 3" + std::string(4096, '\x5a');
    HarnessOptions options;
    // Written in `prepare` so that the damaged file is in place before the game opens its
    // preferences.
    options.prepare = [&](const std::filesystem::path& dir) { std::ofstream(dir / "prefs.sqlite3", std::ios::binary) << damaged; };
    options.settings = {{"lang", "fr"}};
    GameHarness game(options);
    BuildStandIns();
    const auto file = game.dataDir() / "prefs.sqlite3";
    ASSERT_EQ(Preferences::UnreadableFile(), file);
    auto* popup = PopupUIController::_instance.Get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return popup->IsPanelShown(); }, 3));
    auto text = [&](const char* path) { return game.Find(path)->GetComponent<Text>()->text; };
    auto& words = LocalizationManager::GetSharedInstance();
    EXPECT_EQ(text("Canvas/PopupUI/Title"), words.GetLocalizedString("Prefs_Unreadable_Title").value_or("?"));
    EXPECT_NE(text("Canvas/PopupUI/Title").find("illisibles"), std::string::npos) << "in French";
    EXPECT_NE(text("Canvas/PopupUI/Script").find(file.string()), std::string::npos);
    // The title waits for the player before the terms.
    game.RunFor(2);
    // Two more seconds go well past the title's usual wait, so the terms would be open by now if
    // the popup did not hold them back.
    EXPECT_FALSE(TermUIController::_instance->IsPanelShown());
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
    ASSERT_TRUE(game.RunUntil([&] { return TermUIController::_instance->IsPanelShown(); }, 3));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged) << "the file is left as it was";
}
