// Whole games in the in-game scene: stuck boards, the landmark, the result's buttons, the pause
// panel's restart and a game resumed after the process was killed.
#include <filesystem>

#include <sqlite3.h>

#include "harness/TempFolder.h"
#include "board/InGamePauseUIController.h"
#include "board/BuildingSpriteList.h"
#include "board/PlayTestKit.h"
#include "collection/BuildingInfoController.h"
#include "story/CutSceneUIController.h"
#include "localization/LocalizationManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/MeshRenderer.h"
#include "platform/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ShopUIController.h"

namespace {

constexpr const char* kNoMoreMove = "Canvas/Panels/NoMoreMoveUI";
constexpr const char* kResult = "Canvas/Panels/ResultUI";

// A long diagonal drag on the game-over panel, up and to the left.
void EndOfGameSwipe(GameHarness& game) {
    // The drag covers 120 to the left and 120 upwards. The drags that must not end the game stay
    // short, at 30 by 20, or run 300 across with no height at all.
    game.Drag({420, 760}, {300, 640}, 0.15);
}

TEST(PlayScene, StuckBoardInANewCountryEndsWithTheSadResultAndAnEmptySnapshotStore) {
    PlayFixture play(
        {.country = Enums::Country::France, .clear = Enums::Country::UK, .savedBoard = kStuckBoard});
    ASSERT_TRUE(play.WaitForBoard());
    EXPECT_EQ(play.Layout(), FormatSnapshot(ParseRows(kStuckBoard)));

    // The swipe moves nothing on a stuck board, and that is what brings up the game-over panel;
    // loading such a board does not open it.
    play.KeyTurn(KeyCode::UpArrow);
    EXPECT_TRUE(play.Shown(kNoMoreMove));
    // Comparing the whole list checks that there was exactly one impact as well as its strength.
    EXPECT_EQ(play.game.services().haptics.impacts(), std::vector<HapticImpact>{HapticImpact::Heavy});
    EXPECT_FALSE(play.Shown(kResult));

    // A short drag does not end the game; a long purely horizontal one neither.
    play.game.Drag({400, 700}, {370, 680}, 0.1);
    play.game.Drag({200, 700}, {500, 700}, 0.2);
    EXPECT_TRUE(play.Shown(kNoMoreMove));
    // The panel staying up is not enough, since the game could have ended behind it; the log rules
    // that out.
    EXPECT_FALSE(play.game.LogHas("EndGame"));

    EndOfGameSwipe(play.game);
    play.game.RunFor(0.5);
    EXPECT_FALSE(play.Visible(kNoMoreMove));
    EXPECT_TRUE(play.Shown(kResult));
    // Kind 2 is the result for a country that is not completed yet: France is played while the
    // completed one is the UK.
    EXPECT_EQ(ResultUIController::_instance->GetShownKind(), 2);
    EXPECT_TRUE(play.game.LogHas("ResultUIController SetOnUI : 2"));
    const auto* event = play.game.services().analytics.Last("GameOver");
    // Asserted because the lines below read the event's fields through this pointer.
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(std::get<std::int64_t>(*event->Find("MaxTier")), 4);
    EXPECT_EQ(std::get<std::string>(*event->Find("Country_Name")), "France");
    // A finished game must leave no snapshot, or the next start would resume the stuck board.
    EXPECT_EQ(GameData::GetPrevDataCount(), 0);
    // A second end-of-game swipe is ignored.
    EndOfGameSwipe(play.game);
    // The first swipe closed the panel; a repeated one must not report the same game twice.
    EXPECT_EQ(play.game.services().analytics.Count("GameOver"), 1);
    // Restart and world are offered; continue, more and next are not.
    EXPECT_TRUE(play.Interactable("Canvas/Panels/ResultUI/Content/Buttons/Button_Restart"));
    EXPECT_TRUE(play.Interactable("Canvas/Panels/ResultUI/Content/Buttons/Button_GoToMain"));
    EXPECT_TRUE(play.Interactable("Canvas/Panels/ResultUI/Content/Buttons/Button_Capture"));
    EXPECT_FALSE(play.Visible("Canvas/Panels/ResultUI/Content/Buttons/Button_Next"));
    EXPECT_FALSE(play.Visible("Canvas/Panels/ResultUI/Content/Buttons/Button_Continue"));
    // The back key keeps the result up.
    play.game.Key(KeyCode::Escape);
    EXPECT_TRUE(play.Shown(kResult));
}

TEST(PlayScene, StuckBoardInACompletedCountryEndsWithTheGoodResult) {
    // France is completed and the UK comes before it, so this is a replay of a finished country.
    // The same stuck board now gives kind 1 and no GameOver event.
    PlayFixture play({.country = Enums::Country::UK,
                      .clear = Enums::Country::France,
                      .foundTier = 8,
                      .savedBoard = kStuckBoard});
    ASSERT_TRUE(play.WaitForBoard());
    play.KeyTurn(KeyCode::LeftArrow);
    ASSERT_TRUE(play.Shown(kNoMoreMove));
    EndOfGameSwipe(play.game);
    play.game.RunFor(0.5);
    EXPECT_EQ(ResultUIController::_instance->GetShownKind(), 1);
    EXPECT_EQ(play.game.services().analytics.Count("GameOver"), 0);
}

TEST(PlayScene, GameOverPanelGoesBackToTheBoardAndOpensAgainOnTheNextStuckSwipe) {
    PlayFixture play({.savedBoard = kStuckBoard});
    ASSERT_TRUE(play.WaitForBoard());
    play.KeyTurn(KeyCode::DownArrow);
    ASSERT_TRUE(play.Shown(kNoMoreMove));
    EXPECT_TRUE(play.game.Tap("Canvas/Panels/NoMoreMoveUI/Buttons/Button_Return"));
    play.game.RunFor(0.6);
    EXPECT_FALSE(play.Visible(kNoMoreMove));
    EXPECT_TRUE(play.session().IsInputEnable());
    // Returning must also bring the camera back to its play position exactly, as the next turns
    // are played from there.
    EXPECT_EQ(InGameCameraController::_instance->GetInPlayCameraPos(),
              Camera::main()->transform().position());
    // The panel can come up again in the same game: the stuck state is tested on every such swipe
    // and not remembered as already shown. This time the back key closes it instead of the button.
    play.KeyTurn(KeyCode::RightArrow);
    EXPECT_TRUE(play.Shown(kNoMoreMove));
    play.game.Key(KeyCode::Escape);
    play.game.RunFor(0.5);
    EXPECT_FALSE(play.Visible(kNoMoreMove));
}

TEST(PlayScene, LandmarkOfTheNextCountryIsCelebratedOnceAndRecordedBeforeAnyButton) {
    PlayFixture play({.country = Enums::Country::France,
                      .clear = Enums::Country::UK,
                      .foundTier = 9,
                      .savedBoard = Rows{". . . .", ". . . .", ". . . .", "9 9 . ."}});
    ASSERT_TRUE(play.WaitForBoard());
    play.game.Key(KeyCode::LeftArrow);
    // After 1.9 s the camera is still on its way in and the input is closed; the country is not
    // recorded yet. That follows in the next 1.5 s.
    play.game.RunFor(1.9);
    EXPECT_TRUE(play.game.LogHas("ZoomOutAction"));
    EXPECT_TRUE(InGameCameraController::_instance->IsZoomInAction());
    EXPECT_FALSE(play.session().IsInputEnable());
    // The camera flies towards the landmark, as close as the whole of it allows.
    BlockController* landmark = play.board().FindBlockByTier(10);
    ASSERT_NE(landmark, nullptr);
    const Vector3 camera = Camera::main()->transform().position();
    const Vector3 playPosition = InGameCameraController::_instance->GetInPlayCameraPos();
    // Measured against the distance from the play position: the camera must have covered at least
    // a quarter of it. A fixed number would break with another framing.
    EXPECT_LT(glm::distance(camera, landmark->transform().position()),
              0.75f * glm::distance(playPosition, landmark->transform().position()));

    EXPECT_FALSE(play.game.LogHas("SetFindLastBuilding"));
    play.game.RunFor(1.5);
    EXPECT_TRUE(play.game.LogHas("SetFindLastBuilding"));
    EXPECT_TRUE(play.game.LogHas("ClearCountryIndex() 0 SelectedCountryIndex : 1"));
    // The completed country moves from index 0 to 1 before any button is pressed, so leaving the
    // app on this screen would not lose it.
    EXPECT_EQ(GameData::GetClearCountryIndex(), 1);
    EXPECT_TRUE(GameData::GetIsClearAction());
    EXPECT_EQ(GameData::GetPrevDataCount(), 0);
    // The value -1 stands for the landmark layout, which is up before a result kind has been set.
    EXPECT_EQ(ResultUIController::_instance->GetShownKind(), -1);
    EXPECT_TRUE(play.Visible("Canvas/Panels/ResultUI/Content/FoundLastBuildingObject"));
    EXPECT_TRUE(play.Interactable("Canvas/Panels/ResultUI/Content/Buttons/Button_More"));
    EXPECT_FALSE(play.Visible("Canvas/Panels/ResultUI/Content/Buttons/Button_Restart"));
    // Saved with the new completed country.
    PlayerStatistics saved;
    std::string error;
    // Reads back the stored record rather than the values in memory, which proves that the new
    // country was written out.
    ASSERT_TRUE(GameData::DecodeRecord(play.game.PrefString("GameData"), saved, error)) << error;
    EXPECT_EQ(saved._clearCountry, Enums::Country::France);
    EXPECT_EQ(play.game.PrefInt("IsClearAction"), 1);
    // Once: nothing celebrates the landmark a second time.
    play.game.RunFor(5);
    // The second search starts one line after the first hit, so -1 means that the zoom was logged
    // once.
    EXPECT_EQ(play.game.LogIndex("ZoomOutAction", play.game.LogIndex("ZoomOutAction") + 1), -1);

    EXPECT_TRUE(play.game.Tap("Canvas/Panels/ResultUI/Content/Buttons/Button_Continue"));
    // The landmark layout leaves before the result comes: the two are never seen through each other.
    ResultUIController& result = *ResultUIController::_instance.Get();
    const auto* panel = result.node().GetComponent<CanvasGroup>();
    ASSERT_NE(panel, nullptr);
    // Holds the visibility of the landmark layout in the last frame. As it is lowered along the
    // way, the layout may fade or stand still but not brighten again.
    float leaving = 1.0f;
    bool came = false;
    for (int frame = 0; frame < 40; ++frame) {
        // Opacities of nested groups multiply, so what the player sees is the product: a panel at
        // 0.5 with a group at 0.5 shows at 0.25.
        const float seen = panel->alpha * result._resultCanvasGroup->alpha;
        if (result._resultObject->activeSelf()) {
            EXPECT_FALSE(result._foundLastBuildingObject->activeSelf()) << frame;
            // The limit applies to the first frame of the result only. After that it fades in, and
            // its opacity is free to rise.
            if (!came) {
                EXPECT_LT(seen, 0.35f) << "the result comes in from transparent";
            }
            came = true;
        } else {
            // Once the result has come, a frame without it would mean that the two layouts
            // alternate.
            ASSERT_FALSE(came) << "the landmark layout came back at frame " << frame;
            EXPECT_LE(seen, leaving) << frame;
            leaving = seen;
        }
        play.game.Step(1);
    }
    // Without this the loop would also pass if the result had not appeared in its 40 frames.
    EXPECT_TRUE(came);
    EXPECT_LT(leaving, 0.05f) << "the landmark layout was still seen when the result came";
    EXPECT_EQ(ResultUIController::_instance->GetShownKind(), 0);
    EXPECT_TRUE(play.Visible("Canvas/Panels/ResultUI/Content/Buttons/Button_Next"));
    EXPECT_TRUE(play.Visible("Canvas/Panels/ResultUI/Content/Buttons/Button_Capture"));
    EXPECT_FALSE(play.Visible("Canvas/Panels/ResultUI/Content/Buttons/Button_Restart"));
    EXPECT_FALSE(play.Visible("Canvas/Panels/ResultUI/Content/Buttons/Button_More"));
    EXPECT_TRUE(play.game.Tap("Canvas/Panels/ResultUI/Content/Buttons/Button_Next"));
    // The story's panel takes over with the flight back, once.
    const int shown = play.game.LogIndex("CutSceneUIController SetCutScene : ", 0, true);
    ASSERT_GE(shown, 0);
    // Searching on from the line after the first hit shows that the story was started once and not
    // a second time by the camera's flight back.
    EXPECT_EQ(play.game.LogIndex("CutSceneUIController SetCutScene : ", shown + 1, true), -1);
    ASSERT_NE(CutSceneUIController::_instance.Get(), nullptr);
    EXPECT_EQ(CutSceneUIController::_instance->_type, Enums::CutSceneType::FindMaxTierBuilding);
}

TEST(PlayScene, ResumedBoardThatHoldsTheLandmarkPlaysNoCelebration) {
    PlayFixture play({.country = Enums::Country::France,
                      .foundTier = 10,
                      .savedBoard = Rows{". . . .", ". . . .", ". . . .", "10 1 1 ."}});
    // The row holds a 1 1 pair beside the landmark, so the swipe below is a real turn with a
    // merge. The celebration could come from that turn if the board did not take note of the
    // landmark when it was resumed.
    ASSERT_TRUE(play.WaitForBoard());
    EXPECT_TRUE(play.game.LogHas("landmark != null "));
    play.KeyTurn(KeyCode::LeftArrow);
    // Longer than the celebration needs to start and be recorded in the test above, 3.4 s in all.
    play.game.RunFor(4);
    EXPECT_FALSE(play.game.LogHas("ZoomOutAction"));
    EXPECT_TRUE(play.session().IsInputEnable());
}

TEST(PlayScene, ResultButtonsLeaveForANewGameOrTheWorld) {
    // Both buttons leave the same result screen, and the trace tells which of the two runs failed.
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restart" : "to world");
        PlayFixture play({.savedBoard = kStuckBoard});
        ASSERT_TRUE(play.WaitForBoard());
        play.KeyTurn(KeyCode::UpArrow);
        EndOfGameSwipe(play.game);
        play.game.RunFor(0.5);
        ASSERT_TRUE(play.Shown(kResult));
        if (restart) {
            EXPECT_TRUE(play.game.Tap("Canvas/Panels/ResultUI/Content/Buttons/Button_Restart"));
            play.game.Step(3);
            EXPECT_EQ(SceneManager::GetActiveSceneName(), "InGameScene");
            // A new game in a country with buildings found begins with the start-boost offer.
            play.game.Step(2);
            // The offer stands before the board, which becomes playable only after it is closed.
            ASSERT_TRUE(play.Shown("Canvas/Panels/StartItemUI"));
            EXPECT_TRUE(play.game.Tap("Canvas/Panels/StartItemUI/Window/Button_Close"));
            ASSERT_TRUE(play.WaitForBoard());
            EXPECT_EQ(play.board().GetLendBlockList().size(), 2u);
        } else {
            EXPECT_TRUE(play.game.Tap("Canvas/Panels/ResultUI/Content/Buttons/Button_GoToMain"));
            play.game.Step(2);
            // The world is reached through the loading scene, so the target is noted first and the
            // active scene changes later. The test waits up to two seconds for it.
            EXPECT_EQ(GameData::GetNextScene(), Enums::SceneType::WORLD_SCENE);
            EXPECT_TRUE(play.game.LogHas("scene loaded: LoadingScene"));
            EXPECT_TRUE(
                play.game.RunUntil([] { return SceneManager::GetActiveSceneName() == "WorldScene"; }, 2.0));
        }
        // The new game has stored its first snapshot, so the count is 1. On the way to the world
        // nothing is stored, and the finished board must not be there to resume.
        EXPECT_EQ(GameData::GetPrevDataCount(), restart ? 1 : 0);
    }
}

TEST(PlayScene, RestartFromThePausePanelAlwaysGivesTwoTierOneBlocks) {
    PlayFixture play({.savedBoard = Rows{"3 2 . .", "4 . . .", ". . 5 .", ". . . 1"}});
    ASSERT_TRUE(play.WaitForBoard());
    EXPECT_EQ(play.board().GetLendBlockList().size(), 5u);
    play.game.Key(KeyCode::Escape);
    EXPECT_TRUE(play.Shown("Canvas/Panels/InGamePauseUI"));
    // The board takes no key while the pause panel is open.
    const std::string before = play.Layout();
    play.KeyTurn(KeyCode::UpArrow);
    EXPECT_EQ(play.Layout(), before);
    play.game.RunFor(0.6);
    // The blur needs time to build up, and 0.6 s after opening it has reached its full five
    // passes.
    EXPECT_EQ(InGamePauseUIController::_instance->BlurIterations(), 5);
    EXPECT_TRUE(play.game.Tap("Canvas/Panels/InGamePauseUI/Window/Button_Restart"));
    play.game.RunFor(0.3);
    // Restarting asks for confirmation first, since it gives up the running game; the board is
    // replaced after this tap.
    EXPECT_TRUE(play.game.Tap("Canvas/PopupUI/OkButton"));
    play.game.RunFor(0.6);
    EXPECT_FALSE(play.Visible("Canvas/Panels/InGamePauseUI"));
    EXPECT_FALSE(InGamePauseUIController::_instance->IsBlurEnabled());
    std::vector<int> tiers;
    for (BlockController* block : play.board().GetLendBlockList()) tiers.push_back(block->GetTier());
    // The old board held tiers up to 5. Two blocks of tier 1 and a single snapshot mean that
    // nothing of it is left, not even for an undo.
    EXPECT_EQ(tiers, (std::vector<int>{1, 1}));
    EXPECT_EQ(GameData::GetPrevDataCount(), 1);
    EXPECT_TRUE(play.session().IsInputEnable());
}

TEST(PlayScene, LeavingFromThePausePanelDropsTheBoard) {
    PlayFixture play({.savedBoard = Rows{"3 2 . .", ". . . .", ". . . .", ". . . 1"}});
    ASSERT_TRUE(play.WaitForBoard());
    EXPECT_TRUE(play.game.Tap("Canvas/PlaySceneUI/TopUI/Row/Button_Setting"));
    play.game.RunFor(0.3);
    EXPECT_TRUE(play.game.Tap("Canvas/Panels/InGamePauseUI/Window/Button_GoToMain"));
    play.game.RunFor(0.3);
    EXPECT_TRUE(play.game.Tap("Canvas/PopupUI/OkButton"));
    play.game.Step(2);
    // Leaving by choice throws the board away, unlike being put into the background, where it is
    // kept for the next start.
    EXPECT_EQ(GameData::GetPrevDataCount(), 0);
    EXPECT_EQ(GameData::GetNextScene(), Enums::SceneType::WORLD_SCENE);
    EXPECT_TRUE(play.game.LogHas("scene loaded: LoadingScene"));
    EXPECT_TRUE(play.game.RunUntil([] { return SceneManager::GetActiveSceneName() == "WorldScene"; }, 2.0));
}

TEST(PlayScene, UndoIsRefusedAfterAStartAndAfterAnUndoAndAllowedAfterATurn) {
    constexpr const char* kUndo = "Canvas/PlaySceneUI/BottomUI/ItemStrip/Button_Undo";
    PlayFixture play({.savedBoard = Rows{". . . .", ". . . .", ". . . .", "1 . 2 ."}});
    ASSERT_TRUE(play.WaitForBoard());
    // Resuming leaves one snapshot, the board itself, so the button starts out disabled.
    EXPECT_FALSE(play.Interactable(kUndo));
    play.KeyTurn(KeyCode::LeftArrow);
    const std::string afterTurn = play.Layout();
    EXPECT_TRUE(play.Interactable(kUndo));
    EXPECT_TRUE(play.game.Tap(kUndo));
    // The row is back as it was before the swipe, and the block that the turn added is gone.
    EXPECT_EQ(play.Layout(), FormatSnapshot(ParseRows(Rows{". . . .", ". . . .", ". . . .", "1 . 2 ."})));
    EXPECT_FALSE(play.Interactable(kUndo));
    EXPECT_NE(afterTurn, play.Layout());
    // A new turn stores a second snapshot, which makes the undo available again after it was used.
    play.KeyTurn(KeyCode::RightArrow);
    EXPECT_TRUE(play.Interactable(kUndo));
}

TEST(PlayScene, GameResumedAfterTheProcessWasKilledStartsWithTheLastBoard) {
    const TempFolder folder("rovaro-play-kill");
    // The game runs in one folder and a copy of it serves the second run, so that run gets only
    // what was on disk when the copy was made.
    const auto dir = folder / "running", copy = folder / "after-kill";
    std::string lastBoard;
    {
        PlayFixture play({.savedBoard = Rows{". . . .", ". 1 . .", ". . . .", "1 2 . 2"}},
                         {.seed = 7, .dataDir = dir});
        ASSERT_TRUE(play.WaitForBoard());
        for (KeyCode key : {KeyCode::LeftArrow, KeyCode::UpArrow, KeyCode::RightArrow, KeyCode::LeftArrow})
            play.KeyTurn(key);
        lastBoard = play.Layout();
        // The phone sends the app to the background; then the process is killed: what the data
        // folder holds at that moment is all the next run gets.
        play.game.app().SetPaused(true);
        // Copied while the first game is still alive. Anything its shutdown may write afterwards
        // goes to the other folder and cannot help the second run.
        std::filesystem::copy(dir, copy, std::filesystem::copy_options::recursive);
    }
    {
        // Another seed, so that an equal board can come only from the stored data.
        HarnessOptions options{.seed = 8, .dataDir = copy};
        GameHarness game(options);
        game.Step(2);
        GameData::SetIsContinuousPlay(true);
        SceneManager::LoadScene("InGameScene");
        // The scene manager does not exist until the scene has loaded, so the pointer is tested
        // before it is asked about input.
        ASSERT_TRUE(game.RunUntil(
            [] { return PlaySceneManager::_instance && PlaySceneManager::_instance->IsInputEnable(); }, 5));
        EXPECT_EQ(FormatSnapshot(PlayBoardController::_instance->GetSnapshot()), lastBoard);
    }
}

// What another process would read of the board store at each committed write.
struct CommittedResumeData {
    // A connection of its own sees committed data only, as a second process would; the game's own
    // connection would also see writes that are still open.
    static inline sqlite3* reader = nullptr;
    static inline std::string empty;
    static inline int reads = 0, emptyReads = 0;
    static void Read() {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = 'PrevData'", -1, &stmt, nullptr);
        // A store without this key gives no row. That counts neither as a read nor as an empty
        // board.
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            ++reads;
            // A missing text counts as empty, just like the encoding of a default record.
            if (!text || text == empty) ++emptyReads;
        }
        // The statement must be released on every call: an open one would hold on to its read, and
        // the connection could not be closed at the end.
        sqlite3_finalize(stmt);
    }
};

TEST(PlayScene, ResumingABoardNeverCommitsAnEmptyBoardStore) {
    const TempFolder folder("rovaro-play-resume-store");
    const auto dir = folder / "data";
    // The encoded form of a record without any board. It is produced by the game's own encoder, so
    // it stays right if the format changes.
    CommittedResumeData::empty = GameData::EncodeRecord(PrevData{});
    // These counters are static and would carry over from an earlier run in the same process.
    CommittedResumeData::reads = CommittedResumeData::emptyReads = 0;
    PlayProfile profile{.savedBoard = Rows{". . . .", ". 1 . .", ". . . .", "1 2 . 2"}};
    profile.andThen = [&dir] {
        // Saving comes first, for two reasons: a read-only open needs the database to exist
        // already, and the row has to hold a board before the watching starts.
        GameData::SavePrevData();
        ASSERT_EQ(sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &CommittedResumeData::reader,
                                  SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        Preferences::SetAfterWrite(&CommittedResumeData::Read);
    };
    {
        PlayFixture play(profile, {.seed = 7, .dataDir = dir});
        ASSERT_TRUE(play.WaitForBoard());
        EXPECT_EQ(play.Layout(), FormatSnapshot(ParseRows(Rows{". . . .", ". 1 . .", ". . . .", "1 2 . 2"})));
    }
    // The hook is taken off before the connection is closed, because a later write would otherwise
    // read through a closed one.
    Preferences::SetAfterWrite(nullptr);
    sqlite3_close(CommittedResumeData::reader);
    CommittedResumeData::reader = nullptr;
    // Zero empty reads would prove nothing if the hook had not run, so at least one read of the
    // key is required.
    EXPECT_GT(CommittedResumeData::reads, 0);
    EXPECT_EQ(CommittedResumeData::emptyReads, 0);
}

}  // namespace

namespace {

TEST(PlayScreen, NewBuildingsRaiseTheBannerForTwoSecondsAndCountOnTheBadge) {
    constexpr const char* kBanner = "Canvas/PlaySceneUI/CenterUI/NewBuilding";
    constexpr const char* kBadge = "Canvas/PlaySceneUI/CenterUI/Button_BuildingInfo/Image_Noti";
    // The found tier is set to 3 although a 4 is already on the board, so the merge to 4 counts as
    // new. That merge lands right below the waiting 4 and prepares the pair for the swipe down.
    PlayFixture play({.foundTier = 3, .savedBoard = Rows{". . . .", ". . . .", "4 . . .", "3 3 . ."}});
    ASSERT_TRUE(play.WaitForBoard());
    EXPECT_FALSE(play.Visible(kBanner));
    EXPECT_FALSE(play.Visible(kBadge));
    play.KeyTurn(KeyCode::LeftArrow);  // 3 + 3: tier 4, a building not seen in the information yet
    EXPECT_TRUE(play.Visible(kBanner));
    EXPECT_EQ(play.game.Find(kBadge)->Find("Text")->GetComponent<Text>()->text, "1");
    EXPECT_EQ(play.screen()._newBuildingNameText->text,
              LocalizationManager::GetSharedInstance().GetBuildingName(Enums::Country::France, 4));
    // Just past the two seconds for which the banner stays; the badge remains, as it counts
    // buildings not looked at yet.
    play.game.RunFor(2.1);
    EXPECT_FALSE(play.Visible(kBanner));
    EXPECT_TRUE(play.Visible(kBadge));
    play.KeyTurn(KeyCode::DownArrow);  // 4 + 4: tier 5
    EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::France), 5);
    // The badge adds up over turns: tier 4 and tier 5 make two.
    EXPECT_EQ(play.game.Find(kBadge)->Find("Text")->GetComponent<Text>()->text, "2");
    // Opening the building information clears the badge.
    EXPECT_TRUE(play.game.Tap("Canvas/PlaySceneUI/CenterUI/Button_BuildingInfo"));
    ASSERT_NE(BuildingInfoController::_instance.Get(), nullptr);
    EXPECT_TRUE(BuildingInfoController::_instance->IsPanelShown());
    // Looking at the information resets the badge, while the number of buildings found stays at 5.
    EXPECT_FALSE(play.Visible(kBadge));
    EXPECT_EQ(play.screen().GetFindBuildingCount(), 5);
}

// The base is on screen while it rises, before the board is set up: it wears its country's colours
// from the first frame.
TEST(PlayScene, TheBoardBaseWearsItsCountrysColoursBeforeItRises) {
    for (Enums::Country country : {Enums::Country::France, Enums::Country::Egypt, Enums::Country::USA}) {
        PlayFixture play({.country = country});
        // The country's number is its place in the list of base materials. Three countries are
        // tried, so a fixed first entry would not pass.
        const auto slot = static_cast<size_t>(country);
        Node* stage = play.board()._stageBaseObject;
        ASSERT_NE(stage, nullptr);
        auto* base = stage->GetComponent<MeshRenderer>();
        ASSERT_NE(base, nullptr);
        // Makes sure that the check happens early enough: if the base had already risen, the
        // colour of its first frame would go untested.
        EXPECT_LT(stage->transform.localPosition().y, 3.5f) << "the base has not risen yet";
        EXPECT_EQ(base->sharedMaterial, play.board()._stageBaseList.at(slot)) << Enums::CountryName(country);
        ASSERT_TRUE(play.WaitForBoard());
        // Setting up the board must not swap the material again.
        EXPECT_EQ(base->sharedMaterial, play.board()._stageBaseList.at(slot)) << Enums::CountryName(country);
    }
}

// Agnes's picture ends in a straight edge: it stays behind the buttons' tray in every dress and on
// every window, so it never ends in mid-air above the buttons.
TEST(PlayScene, AgnesOnTheResultStandsBehindTheButtonsTray) {
    // From narrow phone to tall phone, tablet and landscape, since the layout shifts with the
    // shape of the window.
    const std::pair<int, int> windows[] = {{375, 667}, {1125, 2436}, {1536, 2048}, {1280, 720}};
    for (auto [width, height] : windows) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        PlayFixture play({.country = Enums::Country::France, .clear = Enums::Country::UK},
                         {.width = width, .height = height});
        ASSERT_TRUE(play.WaitForBoard());
        auto& result = *ResultUIController::_instance.Get();
        Node* tray = play.game.Find("Canvas/Panels/ResultUI/Content/ButtonsTray");
        Node* agnes = play.game.Find("Canvas/Panels/ResultUI/Content/Agnes");
        ASSERT_NE(tray, nullptr);
        ASSERT_NE(agnes, nullptr);
        // Among siblings the later one is drawn on top, so the higher index puts the tray in
        // front.
        EXPECT_GT(tray->GetSiblingIndex(), agnes->GetSiblingIndex()) << "the tray is drawn over her";
        for (int dress = 0; dress < 8; ++dress) {
            // The dress is chosen before the result is opened, so that the panel is laid out with
            // it. Eight dresses with two kinds give 16 layouts per window.
            GameData::SetSeletedDress(dress);
            for (int kind : {0, 2}) {
                result.SetOnUI(kind);
                play.game.RunFor(0.6);  // past the panel's opening motion
                // Canvas rects count y up from the bottom of the screen.
                const Rect t = tray->GetComponent<RectTransform>()->canvasRect();
                const Rect a = agnes->GetComponent<RectTransform>()->canvasRect();
                // Her lower edge has to lie inside the height of the tray: more than 5 above its
                // bottom and below its top. A tray from y = 40 with height 200 would allow edges
                // between 45 and 240.
                EXPECT_GT(a.y, t.y + 5) << "dress " << dress << ", kind " << kind;
                EXPECT_LT(a.y, t.y + t.height) << "dress " << dress << ", kind " << kind;
            }
        }
    }
}

// The button is never an empty disc: from the first board it shows the highest building found.
TEST(PlayScreen, BuildingInformationButtonShowsTheHighestBuildingFoundFromTheFirstBoard) {
    for (int found : {1, 2, 4}) {
        PlayFixture play({.foundTier = found});
        ASSERT_TRUE(play.WaitForBoard()) << found;
        Node* anchor = play.game.Find("Canvas/PlaySceneUI/CenterUI/Button_BuildingInfo/BlockAnchor");
        ASSERT_NE(anchor, nullptr);
        auto* image = anchor->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->enabled()) << found;
        ASSERT_TRUE(image->sprite) << found;
        EXPECT_FALSE(image->sprite->empty());
        // Tiers count from 1 and the pictures from 0, so with tier 4 found the button shows
        // picture 3.
        EXPECT_EQ(image->sprite, BuildingSpriteList::Picture(static_cast<int>(Enums::Country::France), found - 1))
            << found;
    }
}

TEST(PlayScreen, ItemButtonsWithoutItemsOpenTheShop) {
    PlayFixture play({.savedBoard = Rows{". . . .", ". . . .", ". . . .", "1 2 3 ."},
                      .tierUpItems = 0,
                      .cleanerItems = 0});
    ASSERT_TRUE(play.WaitForBoard());
    // Both items are at zero, so pressing either button leads to the shop. The shop is closed
    // again before the second one is tried.
    for (const char* button : {"Button_Cleaner", "Button_MagicStick"}) {
        SCOPED_TRACE(button);
        EXPECT_TRUE(play.game.Tap(std::string("Canvas/PlaySceneUI/BottomUI/ItemStrip/") + button));
        ShopUIController* shop = ShopUIController::_instance.Get();
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->IsPanelShown());
        EXPECT_EQ(shop->type(), Enums::ShopType::InGame);
        play.game.RunFor(0.5);
        EXPECT_TRUE(play.game.Tap("Canvas/Panels/ShopUI/Window/Button_Close"));
        play.game.RunFor(0.8);
        EXPECT_FALSE(shop->IsPanelShown());
    }
    // Neither tap may start the item as well: the picking mode stays off and the three blocks are
    // untouched.
    EXPECT_FALSE(play.session()._isEvolveMode);
    EXPECT_EQ(play.board().GetLendBlockList().size(), 3u);
}

}  // namespace

namespace {

TEST(PlayScene, TheBenchScriptPlaysAWholeGameToTheResult) {
    GameHarness game({.seed = 3});
    game.Step(2);
    // Prepares a game without a stored board and without resuming, so the script meets a fresh
    // start.
    PlayFixture::Prepare({.savedBoard = std::nullopt, .continuous = false});
    GameData::SetCountryFoundTier(Enums::Country::France, 8);
    // Not a returning player's first screen of the run: the title goes on to the board.
    GameData::SetIsFirstPlay(false);
    GameData::SetLogInType(Enums::LogInType::Guest);
    GameData::SaveData(false);
    // The scripted input plays from here on; the test itself presses nothing and only waits for
    // the outcome.
    ASSERT_TRUE(game.app().scriptedInput().Load(std::filesystem::path(ROVARO_TESTS_DIR) / ".." / "bench" /
                                                "full_game.input"));
    // Ends as soon as the sad result is up, with 300 s as the limit. Kind 2 also shows that the
    // script got through to a stuck board in an unfinished country.
    EXPECT_TRUE(game.RunUntil(
        [] { return ResultUIController::_instance && ResultUIController::_instance->GetShownKind() == 2; },
        300));
    EXPECT_TRUE(game.LogHas("EndGame"));
    EXPECT_EQ(game.services().analytics.Count("GameOver"), 1);
}

}  // namespace

// A story that opens the scene (the desert, on the first game in Egypt) covers a screen whose
// strips were never seen: they stand out of sight from its first frame, whatever else asks for
// them, until the story hands the board back.
TEST(PlayScene, AStoryThatOpensTheSceneKeepsTheStripsOutOfSight) {
    PlayFixture play({.country = Enums::Country::Egypt,
                      .clear = Enums::Country::France,
                      .foundTier = 1,
                      .andThen = [] { GameData::SetCutSceneCount(1); }});
    // The story must already be running when the fixture is ready, otherwise the frames below
    // would watch an ordinary start.
    ASSERT_NE(CutSceneUIController::_instance.Get(), nullptr);
    ASSERT_TRUE(play.game.LogHas("CutSceneUIController SetCutScene : Desert"));
    PlaySceneUIController& screen = play.screen();
    for (int frame = 0; frame < 60; ++frame) {
        // The strips rest at 0 and hide about 500 beyond it, the top one upwards and the bottom
        // one downwards. The limit of 499 leaves a little room for rounding.
        EXPECT_GE(screen._topUIAnchor->node().transform.localPosition().y, 499.0f) << frame;
        EXPECT_LE(screen._bottomUIAnchor->node().transform.localPosition().y, -499.0f) << frame;
        play.game.Step(1);
    }
    // Asks for the strips while the story still holds them. The wait that follows is long enough
    // for them to slide in, so a request that got through would be seen.
    screen.SetOnOffMainUI(true);
    play.game.RunFor(0.6);
    EXPECT_GE(screen._topUIAnchor->node().transform.localPosition().y, 499.0f) << "asked for during the story";
    // The story's end hands the board back with the strips.
    screen.HoldMainUIForStory(false);
    // Now that the hold is released, the same request has to work, and both strips reach their
    // resting place within 0.6 s.
    screen.SetOnOffMainUI(true);
    play.game.RunFor(0.6);
    EXPECT_NEAR(screen._topUIAnchor->node().transform.localPosition().y, 0.0f, 1.0f);
    EXPECT_NEAR(screen._bottomUIAnchor->node().transform.localPosition().y, 0.0f, 1.0f);
}
