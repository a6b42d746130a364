/*
 * Plays the story conversations tap by tap and checks the speaker, face and text of the lines on
 * show. The first group runs the panel alone on a bare stage, where SetConversation shows the
 * set-up line and each tap on the next button, or Escape, runs one step. The second group loads
 * the real in-game scene with prepared save data and follows the hand-over from cut scene to talk
 * to board, partly through the order of log entries. Steps may contain waits that swallow taps, so
 * the tests either let time run or poll IsStepRunning before they tap again.
 */
#include "story/ConversationSceneUIController.h"

#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "localization/LocalizationManager.h"
#include "platform/AudioSource.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "board/PlaySceneUIController.h"
#include "story/ConversationScenePrefab.h"
#include "story/CutSceneUIController.h"
#include "art/SpriteManager.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

using Ex = Enums::ExpressionType;
using CT = Enums::ConversationType;
// Path for the panel built straight under the test canvas. In the real scene the panel sits under
// Canvas/Panels, so the in-game tests spell out a longer path.
constexpr const char* kNext = "Canvas/ConversationSceneUI/NextButton";

// One expected line of a script. `agnes` picks the speaker: true for Agnes, false for Albert. The
// scene number is passed separately, as a whole script shares it.
struct Line {
    bool agnes;
    Ex ex;
    int line;  // the line number of "Script_SceneN_TextK"
};

class Conversation : public ::testing::Test {
  protected:
    GameHarness game;
    ConversationSceneUIController* panel = nullptr;

    // Back-key handlers present before a conversation starts; BackHandlers() subtracts it.
    int baseHandlers = 0;

    // Same order as the scene needs: stage, canvas, sprite manager, then the panel, which gets its
    // sprites before the step that starts it. The handler count is read last, so that handlers
    // added during start-up belong to the baseline.
    void SetUp() override {
        // A bare stage, so only the panel under test runs.
        SceneManager::AddScene(9, "StoryStage", [] {});
        SceneManager::LoadScene("StoryStage");
        game.Step();
        Node& canvas = GameHarness::MakeCanvas();
        SpriteManager& sprites = Node::Create("SpriteManager").AddComponent<SpriteManager>();
        panel = &ConversationScenePrefab::Create(canvas);
        panel->_sprites = sprites;
        game.Step();
        baseHandlers = AndroidBackButtonManager::GetSharedInstance().GetBackButtonListCount();
    }

    // Looks the line up by id: Text(1, 2) asks for "Script_Scene1_Text2". A missing id records a
    // failure and yields an empty string, so the test goes on and reports the id.
    static std::string Text(int scene, int line) {
        std::string id = "Script_Scene" + std::to_string(scene) + "_Text" + std::to_string(line);
        auto text = LocalizationManager::GetSharedInstance().GetLocalizedString(id);
        EXPECT_TRUE(text) << id;
        return text.value_or("");
    }
    // The expectation uses the sprite manager's own lookup, so the tests pin which character and
    // face are chosen, not the file names behind them.
    static std::string Picture(Enums::CharacterType who, Ex ex) {
        return SpriteManager::_instance->GetSprite(who, ex)->path;
    }
    bool Voiced() const { return AudioManager::GetSharedInstance().OneShotSource().IsPlaying(); }

    // A failed ASSERT here leaves just this helper, and the calling test runs on. The two steps
    // give the tapped step time to put its line on show before the checks.
    void Tap() {
        ASSERT_TRUE(game.Tap(kNext));
        game.Step(2);
    }

    // The line on show is `line` of `scene`, said by the expected character with the expected face.
    void ExpectLine(int scene, const Line& l, const std::string& where) {
        // Adds `where` to each failure below, which tells the steps apart when this runs in a
        // loop.
        SCOPED_TRACE(where);
        if (l.agnes) {
            EXPECT_TRUE(panel->_agnesObject->activeSelf());
            EXPECT_TRUE(panel->_agnesBubbleObject->activeSelf());
            // Albert himself may stay in the picture while Agnes speaks; just his bubble has to be
            // gone.
            EXPECT_FALSE(panel->_albertBubbleObject->activeSelf());
            EXPECT_EQ(panel->_agnesText->text, Text(scene, l.line));
            EXPECT_EQ(panel->_agnesCostumeImage->sprite->path, Picture(Enums::CharacterType::Agnes, l.ex));
        } else {
            EXPECT_TRUE(panel->_albertObject->activeSelf());
            EXPECT_TRUE(panel->_albertBubbleObject->activeSelf());
            EXPECT_EQ(panel->_albertText->text, Text(scene, l.line));
            EXPECT_EQ(panel->_albertCostumeImage->sprite->path, Picture(Enums::CharacterType::Albert, l.ex));
        }
    }

    // Handlers registered beyond the scene's own.
    int BackHandlers() const {
        return AndroidBackButtonManager::GetSharedInstance().GetBackButtonListCount() - baseHandlers;
    }
};

}  // namespace

TEST_F(Conversation, OpeningPlaysLineByLineWithTheBookAndTheBalloon) {
    // Set to false first, so that the true value read below must have come from starting the
    // opening.
    GameData::SetIsFirstPlay(false);
    panel->SetConversation(CT::Opening);
    game.Step();
    EXPECT_TRUE(panel->IsPanelShown());
    // The progress is already stored when the talk starts, not when it ends. Across these tests
    // the opening stores 1, the desert opening 2, the desert meeting 3 and the ending 4.
    EXPECT_EQ(game.PrefInt("CutScene"), 1);
    EXPECT_TRUE(GameData::GetIsFirstPlay());
    EXPECT_FALSE(panel->_albertObject->activeSelf());
    EXPECT_FALSE(panel->_whaleBalloon->activeSelf());
    EXPECT_TRUE(panel->_book->Find("Closed")->activeSelf());
    EXPECT_FALSE(panel->_book->Find("Open")->activeSelf());
    ExpectLine(1, {true, Ex::Curious, 1}, "set-up");
    EXPECT_FALSE(Voiced());  // the first line plays no sound

    Tap();
    ExpectLine(1, {true, Ex::Sneer, 2}, "step 0");
    EXPECT_TRUE(Voiced());

    // The book opens; the prompt hides for a second and taps meanwhile change nothing.
    Tap();
    EXPECT_FALSE(panel->_touchObject->activeSelf());
    EXPECT_TRUE(panel->IsStepRunning());
    game.RunFor(0.5);
    EXPECT_TRUE(panel->_book->Find("Open")->activeSelf());
    // This tap falls half a second into the one-second wait. It still hits the button, so the tap
    // itself succeeds, but the running step has to ignore it.
    ASSERT_TRUE(game.Tap(kNext));
    game.RunFor(0.6);
    EXPECT_TRUE(panel->_touchObject->activeSelf());
    ExpectLine(1, {true, Ex::Normal, 3}, "step 1");
    // Three taps were made so far but two steps ran, which shows that the tap during the wait was
    // dropped and not queued.
    EXPECT_EQ(panel->_processIndex, 2);

    Tap();
    ExpectLine(1, {true, Ex::Shock, 4}, "step 2");
    Tap();
    ExpectLine(1, {true, Ex::Regent, 5}, "step 3");

    // The balloon comes: Agnes and her bubble jolt, then settle back where they stood.
    auto* picture = panel->_agnesCostumeImage->node().GetComponent<RectTransform>();
    auto* bubble = panel->_agnesBubbleObject->GetComponent<RectTransform>();
    // The home positions are taken before the tap, because the jolt has already moved the picture
    // by the time Tap() returns.
    Vector2 pictureHome = picture->anchoredPosition, bubbleHome = bubble->anchoredPosition;
    Tap();
    ExpectLine(1, {true, Ex::Wow, 6}, "step 4");
    EXPECT_FALSE(panel->_book->activeSelf());
    EXPECT_FALSE(panel->_touchObject->activeSelf());
    EXPECT_NE(picture->anchoredPosition, pictureHome);
    game.RunFor(0.6);
    // Exact equality is wanted: a small remainder would shift Agnes a little further with each
    // jolt.
    EXPECT_EQ(picture->anchoredPosition, pictureHome);
    EXPECT_EQ(bubble->anchoredPosition, bubbleHome);
    EXPECT_TRUE(panel->_whaleBalloon->activeSelf());
    EXPECT_TRUE(panel->_touchObject->activeSelf());

    Tap();
    ExpectLine(1, {true, Ex::Courage, 7}, "step 5");
    Tap();
    ExpectLine(1, {true, Ex::Smile, 8}, "step 6");
    Tap();
    ExpectLine(1, {true, Ex::Courage, 9}, "step 7");
    // Eight steps have run and there is still a single handler, so steps must not register further
    // ones.
    EXPECT_EQ(BackHandlers(), 1);

    // The last tap hands over to the board and closes the panel.
    Tap();
    // The panel fades out before it closes, hence the wait. Its step index is back at 0 and its
    // handler gone, ready for the next start.
    game.RunFor(0.3);
    EXPECT_FALSE(panel->IsPanelShown());
    EXPECT_EQ(panel->_processIndex, 0);
    EXPECT_EQ(BackHandlers(), 0);
}

TEST_F(Conversation, DesertMeetingFollowsItsScript) {
    panel->SetConversation(CT::DesertMeet);
    game.Step();
    EXPECT_EQ(game.PrefInt("CutScene"), 3);
    EXPECT_FALSE(panel->_agnesObject->activeSelf());
    ExpectLine(2, {false, Ex::Shock, 1}, "set-up");
    const Line script[] = {{false, Ex::Shock, 2},    {true, Ex::Curious, 3},  {true, Ex::Curious, 4},
                           {false, Ex::Normal, 5},   {false, Ex::Courage, 6}, {true, Ex::Sad, 7},
                           {false, Ex::Smile, 8},    {false, Ex::Smile, 9},   {true, Ex::Smile, 10},
                           {true, Ex::Smile, 11},    {false, Ex::Pathetic, 12}, {false, Ex::Courage, 13},
                           {true, Ex::Shock, 14},    {false, Ex::Pathetic, 15}, {false, Ex::Courage, 16},
                           {false, Ex::Smile, 17},   {true, Ex::Wow, 18},     {false, Ex::Wow, 19}};
    // The bound equals the number of entries in the script. The nineteenth tap, after the loop,
    // has no line to show and closes the panel.
    for (int step = 0; step < 18; ++step) {
        Tap();
        ExpectLine(2, script[step], "step " + std::to_string(step));
        if (step == 0) {
            EXPECT_FALSE(panel->_agnesObject->activeSelf());  // she is still lying in the sand
        } else if (step == 1) {
            EXPECT_TRUE(panel->_agnesObject->activeSelf());
        }
    }
    Tap();
    game.RunFor(0.3);
    EXPECT_FALSE(panel->IsPanelShown());
    EXPECT_EQ(BackHandlers(), 0);
}

TEST_F(Conversation, EndingLeavesForTheWorldAndKeepsThePanelUntilThen) {
    // The set-up does not register this scene. It is needed here because the ending's last tap
    // loads it.
    SceneManager::AddScene(1, "WorldScene", [] { Node::Create("WorldStandIn"); });
    panel->SetConversation(CT::Ending);
    game.Step();
    EXPECT_TRUE(panel->_albertObject->activeSelf());
    // Both characters are on stage from the start, but Albert's bubble waits until he speaks in
    // step 0.
    EXPECT_FALSE(panel->_albertBubbleObject->activeSelf());
    ExpectLine(3, {true, Ex::Normal, 1}, "set-up");
    const Line script[] = {{false, Ex::Smile, 2},   {false, Ex::Smile, 3},   {true, Ex::Courage, 4},
                           {true, Ex::Sneer, 5},    {false, Ex::Courage, 6}, {true, Ex::Regent, 7},
                           {false, Ex::Courage, 8}, {false, Ex::Regent, 9},  {true, Ex::Smile, 10},
                           {false, Ex::Smile, 11}};
    for (int step = 0; step < 10; ++step) {
        Tap();
        ExpectLine(3, script[step], "step " + std::to_string(step));
    }
    // Taps directly instead of through Tap(), whose two extra steps would pass before the polling
    // below starts to watch the panel.
    ASSERT_TRUE(game.Tap(kNext));
    // The panel belongs to the scene being left, so it is held through a Ref and tested before
    // use; the raw pointer could outlive it.
    Ref<ConversationSceneUIController> ref(panel);
    bool closedBeforeLeaving = false;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // The flag stays set once raised, so a panel that closes briefly at any poll before
            // the change of scene is still caught.
            if (ref && !ref->IsPanelShown()) closedBeforeLeaving = true;
            return SceneManager::GetActiveSceneName() == "WorldScene";
        },
        10));
    EXPECT_FALSE(closedBeforeLeaving);
    EXPECT_EQ(game.PrefInt("CutScene"), 4);
}

TEST_F(Conversation, DesertOpeningShowsItsFixedLinesThenHandsOver) {
    panel->SetConversation(CT::DesertOpen);
    game.Step();
    EXPECT_EQ(game.PrefInt("CutScene"), 2);
    // These lines are compared with literal text, not looked up by id like the other scripts, so
    // changing the wording means changing it here as well.
    EXPECT_EQ(panel->_agnesText->text, "여기가 이집트의 사막인가...");
    EXPECT_EQ(panel->_agnesCostumeImage->sprite->path, Picture(Enums::CharacterType::Agnes, Ex::Wow));
    Tap();
    EXPECT_EQ(panel->_agnesText->text, "아..근데 왜 이렇게 어지럽지...");
    EXPECT_EQ(panel->_agnesCostumeImage->sprite->path, Picture(Enums::CharacterType::Agnes, Ex::Pathetic));
    // One step has run. This script has no second one, so the next tap closes the panel.
    EXPECT_EQ(panel->_processIndex, 1);
    Tap();
    game.RunFor(0.3);
    EXPECT_FALSE(panel->IsPanelShown());
}

// Unlike the Agnes overlay, where Escape closes the overlay and drops its handler, a press here
// must leave one handler in place. The second press shows that it still works and is not merely
// still counted.
TEST_F(Conversation, BackKeyActsAsATapAndKeepsItsHandler) {
    panel->SetConversation(CT::Ending);
    game.Step();
    EXPECT_EQ(BackHandlers(), 1);
    game.Key(KeyCode::Escape);
    game.Step(2);
    ExpectLine(3, {false, Ex::Smile, 2}, "after the back key");
    EXPECT_EQ(BackHandlers(), 1);
    game.Key(KeyCode::Escape);
    game.Step(2);
    ExpectLine(3, {false, Ex::Smile, 3}, "after the second back key");
    EXPECT_EQ(BackHandlers(), 1);
}

TEST_F(Conversation, TapsOnTheFadingPanelRunNoStep) {
    const struct {
        CT type;
        // One more than the number of steps in the script: the opening has 8 steps and takes 9
        // taps, the desert meeting has 18 and takes 19.
        int taps;  // the taps that close the panel
    } cases[] = {{CT::Opening, 9}, {CT::DesertOpen, 2}, {CT::DesertMeet, 19}};
    // One panel plays the three scripts in turn, so anything left over from one would show up in
    // the next. The ending is not among them because it leaves the scene instead of fading out.
    for (const auto& c : cases) {
        SCOPED_TRACE("script " + std::to_string(static_cast<int>(c.type)));
        panel->SetConversation(c.type);
        game.Step();
        for (int i = 0; i < c.taps; ++i) {
            ASSERT_TRUE(game.Tap(kNext));
            // Without this wait, a tap during a step that pauses would be dropped and the count in
            // `taps` would no longer reach the end.
            ASSERT_TRUE(game.RunUntil([&] { return !panel->IsStepRunning(); }, 3));
        }
        ASSERT_TRUE(panel->IsPanelShown());  // fading out
        // Copies, not references, so that a change made by a late tap can be seen.
        const std::string agnes = panel->_agnesText->text, albert = panel->_albertText->text;
        // The fading panel still covers the screen and takes the taps.
        ASSERT_TRUE(game.Tap(kNext));
        game.Step(2);
        game.Key(KeyCode::Escape);
        game.Step(2);
        EXPECT_FALSE(panel->IsStepRunning());
        // The index already returns to 0 when the fade starts. A tap let through now would
        // therefore run step 0 and replace the text.
        EXPECT_EQ(panel->_processIndex, 0);
        EXPECT_EQ(panel->_agnesText->text, agnes);
        EXPECT_EQ(panel->_albertText->text, albert);
        game.RunFor(0.3);
        EXPECT_FALSE(panel->IsPanelShown());
        EXPECT_EQ(panel->_processIndex, 0);
        EXPECT_EQ(BackHandlers(), 0);
    }
    // The next start takes taps again.
    panel->SetConversation(CT::Ending);
    game.Step();
    Tap();
    ExpectLine(3, {false, Ex::Smile, 2}, "ending step 0");
}

TEST_F(Conversation, EveryStartBeginsItsScriptAgain) {
    panel->SetConversation(CT::DesertMeet);
    game.Step();
    for (int i = 0; i < 5; ++i) Tap();
    // Five taps leave the desert meeting in the middle of its script. The ending is then started
    // on top, without closing the panel first, and must begin at index 0.
    EXPECT_EQ(panel->_processIndex, 5);
    panel->SetConversation(CT::Ending);
    game.Step();
    EXPECT_EQ(panel->_processIndex, 0);
    EXPECT_TRUE(panel->_agnesObject->activeSelf());
    ExpectLine(3, {true, Ex::Normal, 1}, "ending set-up");
    Tap();
    ExpectLine(3, {false, Ex::Smile, 2}, "ending step 0");
}

namespace {

// The real in-game scene for a player at the given point of the story.
void EnterGame(GameHarness& game, int cutScenes, Enums::Country country, bool tutorialClear) {
    game.Step(2);
    // The reset comes first so that values from earlier play cannot leak in, and the chosen ones
    // are then set over it.
    GameData::ResetData();
    GameData::SetCutSceneCount(cutScenes);
    GameData::SetIsPlayTutorialClear(tutorialClear);
    GameData::SetIsTreasureTutorialClear(true);
    GameData::SetSelectedCountry(country);
    GameData::SetClearCountry(Enums::Country::UK);
    GameData::SetCountryFoundTier(country, 3);
    GameData::SaveData(false);
    // Loaded after the data is in place, because the cut-scene count, country and tutorial flag
    // decide which story part the scene opens with.
    SceneManager::LoadScene("InGameScene");
    game.Step(2);
}

// Taps the conversation `times` times, letting each step (and its waits) finish.
void TapThrough(GameHarness& game, int times) {
    // A failed tap or wait ends just this helper, so the callers go on to their own checks. The
    // tap number in the message shows how far the script got.
    for (int i = 0; i < times; ++i) {
        ASSERT_TRUE(game.Tap("Canvas/Panels/ConversationSceneUI/NextButton")) << "tap " << i;
        // Taps made while a step is waiting are ignored, so each one has to finish before the next
        // tap or the count would fall short.
        ASSERT_TRUE(game.RunUntil([] { return !ConversationSceneUIController::_instance->IsStepRunning(); }, 3));
    }
}

}  // namespace

TEST(ConversationInGame, OpeningEndsByStartingTheBoardAndItsLesson) {
    GameHarness game;
    // Count 0 with the UK and an uncleared tutorial leads to the opening: a cut scene of three
    // taps, then this talk.
    EnterGame(game, 0, Enums::Country::UK, false);
    ASSERT_NE(CutSceneUIController::_instance.Get(), nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game.Tap("Canvas/Panels/CutSceneUI/NextButton"));
        game.Step(2);
    }
    game.RunFor(0.3);  // the cut scene's closing
    auto* panel = ConversationSceneUIController::_instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsPanelShown());
    EXPECT_EQ(panel->_cType, CT::Opening);
    // Eight steps and the closing tap.
    TapThrough(game, 9);
    game.RunFor(0.3);
    EXPECT_FALSE(panel->IsPanelShown());
    // The lesson starts some time after the panel has closed, so its log entry is polled for.
    EXPECT_TRUE(game.RunUntil([&] { return game.LogHas("DelayedTutorialOn"); }, 5));
    EXPECT_EQ(game.PrefInt("CutScene"), 1);
}

TEST(ConversationInGame, DesertMeetingEndsByStartingTheBoard) {
    GameHarness game;
    // Count 1 with Egypt leads to the desert part, whose cut scene closes after a single tap,
    // against three in the opening.
    EnterGame(game, 1, Enums::Country::Egypt, true);
    ASSERT_NE(CutSceneUIController::_instance.Get(), nullptr);
    ASSERT_TRUE(game.Tap("Canvas/Panels/CutSceneUI/NextButton"));
    game.RunFor(0.3);
    auto* panel = ConversationSceneUIController::_instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_cType, CT::DesertMeet);
    // Checked before the talk is tapped through, so that the entry found afterwards must come from
    // its end and not from loading the scene.
    EXPECT_FALSE(game.LogHas("RegenerateGame"));
    TapThrough(game, 19);
    EXPECT_TRUE(game.RunUntil([&] { return game.LogHas("RegenerateGame"); }, 5));
    // The stored count moves from the 1 set above to 3, the value the desert meeting writes when
    // it starts.
    EXPECT_EQ(game.PrefInt("CutScene"), 3);
}

// A talk is a scene of its own: its place covers the play screen, whose strips leave while it plays
// and come back before the board starts.
TEST(ConversationInGame, TalksCoverThePlayScreenWithTheirPlaceAndHideItsStrips) {
    GameHarness game;
    EnterGame(game, 1, Enums::Country::Egypt, true);
    ASSERT_TRUE(game.Tap("Canvas/Panels/CutSceneUI/NextButton"));
    game.RunFor(0.6);
    auto* panel = ConversationSceneUIController::_instance.Get();
    auto* screen = PlaySceneUIController::_instance.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(panel->_cType, CT::DesertMeet);
    ASSERT_TRUE(panel->_background);
    ASSERT_TRUE(panel->_background->sprite);
    EXPECT_EQ(panel->_background->sprite->path, "Sprites/Story/CutScene_Desert");
    Node* backdrop = game.Find("Canvas/Panels/ConversationSceneUI/Background");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->activeInHierarchy());
    // Both rectangles are in canvas coordinates, so they compare directly. The backdrop may be
    // larger than the screen, and may fall short by at most 1 unit on a side: with a left screen
    // edge at 0, a backdrop starting at 1 passes and one starting at 2 fails.
    Rect covered = backdrop->GetComponent<RectTransform>()->canvasRect();
    Rect screenRect = game.Find("Canvas")->GetComponent<RectTransform>()->canvasRect();
    EXPECT_LE(covered.min().x, screenRect.min().x + 1);
    EXPECT_LE(covered.min().y, screenRect.min().y + 1);
    EXPECT_GE(covered.max().x, screenRect.max().x - 1);
    EXPECT_GE(covered.max().y, screenRect.max().y - 1);
    // The place of this entry in the log is kept as the starting point for the searches below, so
    // that an earlier "True" entry is not mistaken for the strips coming back.
    const int hidden = game.LogIndex("SetOnOffMainUI : False");
    EXPECT_GE(hidden, 0);
    EXPECT_EQ(game.LogIndex("SetOnOffMainUI : True", hidden), -1) << "the strips came back during the talk";
    // The distance alone is tested, whichever way the strip goes; more than 1 unit from its rest
    // position counts as gone.
    EXPECT_GT(std::abs(screen->_topUIAnchor->node().transform.localPosition().y), 1.0f);

    TapThrough(game, 19);
    ASSERT_TRUE(game.RunUntil([&] { return game.LogHas("RegenerateGame"); }, 5));
    const int shown = game.LogIndex("SetOnOffMainUI : True", hidden);
    EXPECT_GE(shown, 0);
    // Comparing log positions proves the order, which checking the final state could not: by then
    // both events have happened.
    EXPECT_LT(shown, game.LogIndex("RegenerateGame")) << "the strips come back before the board starts";
    // The entry marks the start of the return, and the strip still needs time to slide home, so
    // its position is read a second later with 1 unit of tolerance.
    game.RunFor(1.0);
    EXPECT_NEAR(screen->_topUIAnchor->node().transform.localPosition().y, 0.0f, 1.0f);
}
