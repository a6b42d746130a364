// The play lesson in the real in-game scene: a new player's first board, step by step, with the
// only swipes each waiting step accepts, the undo at step 19, the end and the reload, and the
// skip from any step.
#include "app/TermUIController.h"
#include "board/TutorialUIController.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/BoardTestKit.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "localization/LocalizationManager.h"
#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "story/ConversationSceneUIController.h"
#include "story/CutSceneUIController.h"
#include "art/SpriteManager.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"

namespace {

using Ex = Enums::ExpressionType;
constexpr const char* kNext = "Canvas/Panels/TutorialUI/TapArea/NextButton";
constexpr const char* kSkip = "Canvas/Panels/TutorialUI/SkipButton";
constexpr const char* kUndo = "Canvas/PlaySceneUI/BottomUI/ItemStrip/Button_Undo";
constexpr const char* kYes = "Canvas/PopupUI/OkButton";
constexpr const char* kNo = "Canvas/PopupUI/CancelButton";

// Swipes in window pixels (y down) across the board; the board is shown turned by 45 degrees.
struct Swipe {
    Vector2 from, to;
};
constexpr Swipe kRight{{300, 900}, {420, 780}};
constexpr Swipe kUpper{{450, 900}, {330, 780}};
constexpr Swipe kLeft{{450, 780}, {330, 900}};
constexpr Swipe kLower{{330, 780}, {450, 900}};

// A new player who has seen the opening story: the first board is the lesson, at its first step.
void EnterLesson(GameHarness& game) {
    game.Step(2);  // the title scene's start-up loads the progress
    GameData::ResetData();
    GameData::SetCutSceneCount(1);
    GameData::SetIsFirstPlay(true);
    GameData::SetIsPlayTutorialClear(false);
    GameData::SetSelectedCountry(Enums::Country::UK);
    GameData::ClearPrevData();
    GameData::SaveData(false);
    SceneManager::LoadScene("InGameScene");
    game.Step(2);
    ASSERT_TRUE(game.RunUntil(
        [] { return TutorialUIController::_instance && TutorialUIController::_instance->GetIndex() == 1; }, 4));
    game.Step();
}

class Lesson : public ::testing::Test {
  protected:
    GameHarness game;

    void SetUp() override { EnterLesson(); }
    void EnterLesson() { ::EnterLesson(game); }
    void TearDown() override {
    }

    static TutorialUIController& lesson() { return *TutorialUIController::_instance.Get(); }
    static int Step() {
        return TutorialUIController::_instance.Get() ? TutorialUIController::_instance->GetIndex() : -1;
    }
    static std::string Layout() { return FormatSnapshot(PlayBoardController::_instance->GetSnapshot()); }
    static std::string Layout(const Rows& rows) { return FormatSnapshot(ParseRows(rows)); }
    static int BackHandlers() {
        return AndroidBackButtonManager::GetSharedInstance().GetBackButtonListCount();
    }
    bool Visible(const char* path) const {
        Node* node = game.Find(path);
        return node && node->activeInHierarchy();
    }
    bool Talking() const { return lesson()._bubbleObject->activeSelf() && Visible(kNext); }
    // Shown and at least partly inside the picture.
    bool OnScreen(const std::string& path) const {
        Node* node = game.Find(path);
        if (!node || !node->activeInHierarchy()) return false;
        const Rect r = node->GetComponent<RectTransform>()->screenRect();
        return r.x < Screen::width() && r.x + r.width > 0 && r.y < Screen::height() && r.y + r.height > 0;
    }
    // The shop, collection, photo and pause buttons of the play screen's top row.
    int TopButtonsOnScreen() const {
        int n = 0;
        for (const char* b : {"Button_Shop", "Button_Collection", "Button_Photo", "Button_Setting"})
            n += OnScreen(std::string("Canvas/PlaySceneUI/TopUI/Row/") + b);
        return n;
    }
    static float TutorialTopY() {
        return Node::FindPath("Canvas/PlaySceneUI/TutorialTopUI")->transform.localPosition().y;
    }

    void Drag(const Swipe& s) {
        game.Drag(s.from, s.to, 0.1);
        game.Step(2);
    }
    void Next() {
        ASSERT_TRUE(game.Tap(kNext)) << "at step " << Step();
        game.Step(2);
    }
    // Agnes says "Tuto_Play<line>" with `ex`.
    void ExpectBubble(Ex ex, int line) {
        SCOPED_TRACE("step " + std::to_string(Step()));
        EXPECT_TRUE(Talking());
        auto text =
            LocalizationManager::GetSharedInstance().GetLocalizedString("Tuto_Play" + std::to_string(line));
        ASSERT_TRUE(text);
        EXPECT_EQ(lesson()._npcText->text, *text);
        EXPECT_EQ(lesson()._npcExpression->sprite->path,
                  SpriteManager::_instance->GetSprite(Enums::CharacterType::Agnes, ex)->path);
    }
    // The hand shows its swipe for 2.2 s; then the step waits for the swipe.
    void WatchHand(int waitingStep) {
        SCOPED_TRACE("demonstration before step " + std::to_string(waitingStep));
        EXPECT_TRUE(lesson()._hand->activeSelf());
        EXPECT_TRUE(Visible("Canvas/Panels/TutorialUI/HandView/Hand"));
        EXPECT_FALSE(Talking());
        EXPECT_FALSE(game.Tap(kNext));  // no tap skips a demonstration
        game.RunFor(2.0);
        EXPECT_EQ(Step(), waitingStep - 1);
        game.RunFor(0.25);
        EXPECT_EQ(Step(), waitingStep);
        EXPECT_FALSE(lesson()._hand->activeSelf());
    }
    // At a waiting step the other three swipes, and the arrow key of one of them, change nothing.
    void ExpectOnlyAccepts(const Swipe& accepted, std::initializer_list<Swipe> others, KeyCode otherKey) {
        const int step = Step();
        const std::string before = Layout();
        for (const Swipe& s : others) {
            Drag(s);
            EXPECT_EQ(Step(), step);
            EXPECT_EQ(Layout(), before);
        }
        game.Key(otherKey);
        game.Step(2);
        EXPECT_EQ(Step(), step);
        EXPECT_EQ(Layout(), before);
        // A short drag in the right direction is no swipe either.
        game.Drag(accepted.from, accepted.from + (accepted.to - accepted.from) * 0.25f, 0.1);
        game.Step(2);
        EXPECT_EQ(Step(), step);
        Drag(accepted);
        EXPECT_EQ(Step(), step + 1);
        EXPECT_TRUE(game.LogHas("ProcessSwipeCoroutine : " + std::to_string(step)));
    }
    // Drives the lesson to `step`: taps, and at each waiting step its swipe (or its arrow key).
    void AdvanceTo(int step, bool swipe = false) {
        ASSERT_TRUE(game.RunUntil(
            [&] {
                if (Step() >= step) return true;
                const Direction wanted = TutorialUIController::WaitingDirection(Step());
                if (wanted != Direction::None && !PlaySceneManager::_instance->IsTurnRunning()) {
                    if (swipe)
                        game.Drag(wanted == Direction::Upper ? kUpper.from : kRight.from,
                                  wanted == Direction::Upper ? kUpper.to : kRight.to, 0.1);
                    else
                        game.Key(wanted == Direction::Upper ? KeyCode::UpArrow : KeyCode::RightArrow);
                } else if (Visible(kNext) && !lesson().IsRoutineRunning("NextUIAnimation")) {
                    EXPECT_TRUE(game.Tap(kNext));
                } else if (Step() == TutorialUIController::kUndoStep) {
                    EXPECT_TRUE(game.Tap(kUndo));
                }
                return false;
            },
            30))
            << "stuck at step " << Step();
        if (step == TutorialUIController::kLastStep) return;  // the end reloads the scene at once
        game.Step(2);
        ASSERT_EQ(Step(), step);
    }
    // After the end or a skip the scene comes back for a normal first game.
    void ExpectFreshFirstGame() {
        // The scene is built again: a new lesson panel that never opened.
        ASSERT_TRUE(game.RunUntil([] { return TutorialUIController::_instance && Step() == 0; }, 2));
        game.Step(2);
        EXPECT_EQ(game.PrefInt("IsPlayTutorialClear"), 1);
        EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::UK), 1);
        ASSERT_TRUE(game.RunUntil(
            [] {
                return PlaySceneManager::_instance->IsInputEnable() &&
                       !PlayBoardController::_instance->GetLendBlockList().empty();
            },
            5));
        game.RunFor(1.0);
        EXPECT_FALSE(lesson().IsPanelShown());
        // Two fresh tier-1 blocks, nothing of the lesson's board.
        int blocks = 0;
        for (int t : PlayBoardController::_instance->GetSnapshot()) {
            EXPECT_LE(t, 1);
            blocks += t > 0;
        }
        EXPECT_EQ(blocks, 2);
        EXPECT_EQ(GameData::GetPrevDataCount(), 1);
    }
};

TEST_F(Lesson, TwentyFourStepsWithTheFixedBoardTheOnlySwipesTheUndoAndTheReload) {
    // Step 1: Agnes greets; the item buttons wait.
    EXPECT_TRUE(lesson().IsPanelShown());
    ExpectBubble(Ex::Normal, 1);
    EXPECT_FALSE(game.Find(kUndo)->GetComponent<Button>()->interactable);
    EXPECT_FALSE(game.Find("Canvas/PlaySceneUI/BottomUI/ItemStrip/Button_MagicStick")
                     ->GetComponent<Button>()
                     ->interactable);
    Next();
    ExpectBubble(Ex::Courage, 2);
    EXPECT_TRUE(PlayBoardController::_instance->GetLendBlockList().empty());
    Next();
    ExpectBubble(Ex::Curious, 3);
    EXPECT_EQ(Layout(), Layout({". . 1 .", ". . . .", ". 1 . .", ". . . ."}));
    // Talking steps take no swipe.
    Drag(kRight);
    EXPECT_EQ(Step(), 3);
    Next();
    ExpectBubble(Ex::Courage, 4);
    Next();
    EXPECT_EQ(Step(), 5);
    WatchHand(6);

    ExpectOnlyAccepts(kRight, {kLeft, kUpper, kLower}, KeyCode::LeftArrow);
    EXPECT_EQ(Layout(), Layout({"1 . . 1", ". . . .", ". . . 1", ". . . ."}));
    game.RunFor(0.6);  // step 7 moves on by itself
    EXPECT_EQ(Step(), 8);
    WatchHand(9);

    ExpectOnlyAccepts(kUpper, {kRight, kLeft, kLower}, KeyCode::RightArrow);
    EXPECT_EQ(Layout(), Layout({"1 . 1 2", ". . . .", ". . . .", ". . . ."}));
    game.Step(2);
    // Step 10 marks the new building on (3, 3) where the camera shows it.
    EXPECT_EQ(Step(), 10);
    EXPECT_TRUE(lesson()._buildingGuide->node().activeSelf());
    const Vector3 vp = Camera::main()->WorldToViewportPoint(
        PlayBoardController::_instance->GetTile(3, 3)->transform().position());
    const Vector2 size = lesson().node().GetComponent<RectTransform>()->size();
    const Vector2 guide = lesson()._buildingGuide->anchoredPosition;
    EXPECT_NEAR(guide.x, vp.x * size.x - size.x / 2, 0.01);
    EXPECT_NEAR(guide.y, vp.y * size.y - size.y / 2, 0.01);
    EXPECT_GT(guide.y, 0);  // the far corner of the board, above the middle of the screen
    game.RunFor(0.6);
    ExpectBubble(Ex::Smile, 5);
    Next();
    ExpectBubble(Ex::Courage, 6);
    Next();
    EXPECT_FALSE(lesson()._buildingGuide->node().activeSelf());
    WatchHand(14);

    ExpectOnlyAccepts(kRight, {kUpper}, KeyCode::UpArrow);
    EXPECT_EQ(Layout(), Layout({". . 2 2", "1 . . .", ". . . .", ". . . ."}));
    game.Step(2);
    EXPECT_EQ(Step(), 15);
    WatchHand(16);
    ExpectOnlyAccepts(kRight, {kLower}, KeyCode::DownArrow);
    EXPECT_EQ(Layout(), Layout({". . . 3", "1 . . 1", ". . . .", ". . . ."}));
    EXPECT_EQ(GameData::GetCountryFoundTier(Enums::Country::UK), 3);
    game.Step(2);
    ExpectBubble(Ex::Wow, 7);
    Next();
    ExpectBubble(Ex::Courage, 8);

    // Step 19 waits for the undo button and nothing else.
    Next();
    EXPECT_EQ(Step(), 19);
    EXPECT_TRUE(lesson()._bubbleObject->activeSelf());
    EXPECT_FALSE(lesson()._background->activeSelf());
    EXPECT_FALSE(game.Tap(kNext));
    EXPECT_TRUE(Visible("Canvas/PlaySceneUI/BottomUI/ItemStrip/Button_Undo/TutorialHighlight"));
    EXPECT_TRUE(Visible("Canvas/PlaySceneUI/BottomUI/ItemStrip/Button_Undo/TutorialHand"));
    Drag(kRight);
    EXPECT_EQ(Step(), 19);
    game.RunFor(0.6);  // the item strip slides back in
    ASSERT_TRUE(game.Tap(kUndo));
    game.Step(2);
    EXPECT_EQ(Layout(), Layout({". . 2 2", "1 . . .", ". . . .", ". . . ."}));
    EXPECT_EQ(Step(), 21);
    ExpectBubble(Ex::Normal, 10);
    EXPECT_FALSE(Visible("Canvas/PlaySceneUI/BottomUI/ItemStrip/Button_Undo/TutorialHand"));
    Next();
    ExpectBubble(Ex::Sneer, 11);
    EXPECT_FALSE(Visible("Canvas/PlaySceneUI/BottomUI/ItemStrip/Button_Undo/TutorialHighlight"));
    Next();
    ExpectBubble(Ex::Courage, 12);
    EXPECT_EQ(game.PrefInt("IsPlayTutorialClear"), 0);

    Next();  // step 24: the end
    ExpectFreshFirstGame();
}

// A game ended at any moment of the lesson finds stored the board the last swipe (or the undo)
// ended with, its own fixed block included, not the board one turn older.
TEST_F(Lesson, EverySwipeAndTheUndoStoreTheBoardTheyEndWith) {
    for (int step : {7, 10, 15, 17, TutorialUIController::kUndoStep + 2}) {
        SCOPED_TRACE("after the turn that led to step " + std::to_string(step));
        AdvanceTo(step);
        const int count = GameData::GetPrevDataCount();
        GameData::LoadPrevData();  // the store as the next start reads it
        EXPECT_EQ(GameData::GetPrevDataCount(), count);
        ASSERT_GT(GameData::GetPrevDataCount(), 0);
        EXPECT_EQ(FormatSnapshot(GameData::GetPrevLastData()), Layout());
    }
}

TEST_F(Lesson, TheHandShowsTheWaitedSwipeAgainEveryFourSecondsUntilItComes) {
    AdvanceTo(9);  // waits for the swipe up; its demonstration has just ended
    Node& hand = *lesson()._hand;
    ASSERT_FALSE(hand.activeSelf());
    Vector3 firstStart{0, 0, 0};
    // 4 s from the end of each demonstration: the first ended as the step began, the next
    // are checked 0.3 s after they end.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("repeat " + std::to_string(round + 1));
        game.RunFor(round == 0 ? 3.8 : 3.5);
        EXPECT_FALSE(hand.activeSelf()) << "not before 4 s without input";
        game.RunFor(0.4);
        ASSERT_TRUE(hand.activeSelf());
        if (round == 0) firstStart = hand.transform.localPosition();
        // Each repeat starts where the demonstration did, a moment into its move.
        EXPECT_LT(glm::distance(hand.transform.localPosition(), firstStart), 1.0f);
        game.RunFor(2.1);
        EXPECT_FALSE(hand.activeSelf());
        EXPECT_EQ(Step(), 9);
    }
    // Input holds it back: a drag that is no swipe starts the 4 s again.
    game.RunFor(3.0);
    game.Drag(kRight.from, kRight.from + (kRight.to - kRight.from) * 0.25f, 0.1);
    game.RunFor(2.0);
    EXPECT_FALSE(hand.activeSelf());
    game.RunFor(2.3);
    EXPECT_TRUE(hand.activeSelf());
    // The swipe comes: no more repeats of it.
    game.RunFor(2.1);
    Drag(kUpper);
    ASSERT_EQ(Step(), 10);
    for (int i = 0; i < 16; ++i) {
        game.RunFor(0.5);
        EXPECT_FALSE(hand.activeSelf()) << "at " << (i + 1) * 0.5 << " s after the swipe";
    }
}

TEST_F(Lesson, ItsOwnTopStripTakesTheShortcutsPlaceUntilTheReload) {
    // The shortcuts wait for the lesson, so they are out of sight; the skip button is in reach.
    EXPECT_EQ(TopButtonsOnScreen(), 0);
    EXPECT_EQ(TutorialTopY(), 0.0f);
    ASSERT_TRUE(game.Tap(kSkip));
    game.Step();
    ASSERT_TRUE(game.Tap(kNo));
    game.RunFor(0.3);
    // The item strip comes back for the undo, the top row does not.
    AdvanceTo(TutorialUIController::kUndoStep);
    game.RunFor(0.6);
    EXPECT_TRUE(OnScreen(kUndo));
    EXPECT_EQ(TopButtonsOnScreen(), 0);
    AdvanceTo(TutorialUIController::kLastStep);
    ExpectFreshFirstGame();
    EXPECT_EQ(TopButtonsOnScreen(), 4);
    EXPECT_EQ(TutorialTopY(), 500.0f);
}

TEST_F(Lesson, SkipFromAnyStepMarksTheLessonDoneAndReloadsAFreshGame) {
    for (int step : {1, 5, 6, 10, 16, 19, 23}) {
        SCOPED_TRACE("skipped at step " + std::to_string(step));
        if (step > 1) AdvanceTo(step);
        ASSERT_TRUE(game.Tap(kSkip));
        game.Step();
        ASSERT_TRUE(PopupUIController::_instance->IsPanelShown());
        ASSERT_TRUE(game.Tap(kYes));
        ExpectFreshFirstGame();
        // Back to a new player's lesson for the next case.
        GameData::SetIsPlayTutorialClear(false);
        SceneManager::LoadScene("InGameScene");
        game.Step(2);
        ASSERT_TRUE(game.RunUntil([] { return TutorialUIController::_instance && Lesson::Step() == 1; }, 4));
        game.Step();
    }
}

TEST_F(Lesson, NoAndTheBackKeyOnTheSkipQuestionGoBackToTheLesson) {
    const int handlers = BackHandlers();
    // The skip button's question: no changes nothing.
    ASSERT_TRUE(game.Tap(kSkip));
    game.Step();
    ASSERT_TRUE(game.Tap(kNo));
    game.RunFor(0.4);
    EXPECT_EQ(BackHandlers(), handlers);
    EXPECT_EQ(Step(), 1);

    // The back key asks too; back again, and then no, put the lesson's handler back each time.
    game.Key(KeyCode::Escape);
    game.Step();
    EXPECT_TRUE(game.LogHas("BackButtonEvent"));
    ASSERT_TRUE(PopupUIController::_instance->IsPanelShown());
    game.Key(KeyCode::Escape);
    game.RunFor(0.4);
    EXPECT_FALSE(PopupUIController::_instance->IsPanelShown());
    EXPECT_EQ(BackHandlers(), handlers);
    game.Key(KeyCode::Escape);
    game.Step();
    ASSERT_TRUE(game.Tap(kNo));
    game.RunFor(0.4);
    EXPECT_EQ(BackHandlers(), handlers);
    EXPECT_EQ(game.PrefInt("IsPlayTutorialClear"), 0);
    Next();
    EXPECT_EQ(Step(), 2);

    // And yes skips.
    game.Key(KeyCode::Escape);
    game.Step();
    ASSERT_TRUE(game.Tap(kYes));
    ExpectFreshFirstGame();
}

// The skip button takes the top row's place at the right and the building button stays under it,
// with the block viewer's button below that: on phones of every portrait shape, a tablet and desktop
// windows, none of them covers another and all are whole on the screen; Agnes stands at the bottom.
TEST(LessonLayout, TheSkipButtonClearsTheButtonsBesideTheBoardOnEveryWindow) {
    const std::pair<int, int> windows[] = {{360, 640},   {375, 667},  {390, 844}, {412, 915}, {1125, 2436},
                                           {1536, 2048}, {450, 800}, {1280, 720}};
    const std::pair<const char*, const char*> buttons[] = {
        {"skip", kSkip},
        {"building", "Canvas/PlaySceneUI/CenterUI/Button_BuildingInfo"},
        {"block viewer", "Canvas/PlaySceneUI/CenterUI/Button_BlockInfo"}};
    for (auto [width, height] : windows) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        GameHarness game({.width = width, .height = height});
        EnterLesson(game);
        game.RunFor(1.0);  // the strips have slid into the lesson's layout
        const Rect screen = Canvas::FullRect();
        std::vector<Rect> rects;
        for (auto [name, path] : buttons) {
            Node* node = game.Find(path);
            ASSERT_TRUE(node && node->activeInHierarchy()) << name;
            const Rect r = node->GetComponent<RectTransform>()->canvasRect();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.width && r.y + r.height <= screen.height)
                << name << " at " << r.x << ", " << r.y << " (" << r.width << " x " << r.height << ")";
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rect both = rects[i].Intersect(rects[j]);
                EXPECT_FALSE(both.width > 0 && both.height > 0)
                    << buttons[i].first << " and " << buttons[j].first << " overlap by " << both.width << " x "
                    << both.height;
            }
        }
        // Agnes stands on the bottom edge, never floating cut off above it.
        const Rect agnes = game.Find("Canvas/Panels/TutorialUI/Agnes")->GetComponent<RectTransform>()->canvasRect();
        EXPECT_LT(agnes.y, 10.0f);
        EXPECT_TRUE(game.Tap(kSkip));
    }
}

// A new player's whole first run: the title, the opening cut scene and conversation, the lesson
// and the normal first game after it.
class FirstRun : public Lesson {
  protected:
    void SetUp() override {}
};

TEST_F(FirstRun, OpeningStoryThenTheLessonThenAFreshFirstGame) {
    ASSERT_TRUE(game.RunUntil([] { return TermUIController::_instance && TermUIController::_instance->IsPanelShown(); }, 2));
    game.RunFor(0.4);
    ASSERT_TRUE(game.Tap("Canvas/TermUI/Window/Privacy/Button_Agree"));
    ASSERT_TRUE(game.Tap("Canvas/TermUI/Window/Terms/Button_Agree"));
    ASSERT_TRUE(game.RunUntil([] { return SceneManager::GetActiveSceneName() == "InGameScene"; }, 4));
    game.Step(2);
    CutSceneUIController& cut = *CutSceneUIController::_instance.Get();
    for (int picture = 0; picture < 3; ++picture) {
        SCOPED_TRACE("opening picture " + std::to_string(picture + 1));
        EXPECT_TRUE(cut._openingList[static_cast<size_t>(picture)]->activeSelf());
        EXPECT_FALSE(cut._touchObject->activeSelf());
        game.RunFor(2.9);
        EXPECT_FALSE(cut._touchObject->activeSelf());
        game.RunFor(0.15);
        EXPECT_TRUE(cut._touchObject->activeSelf());
        ASSERT_TRUE(game.Tap("Canvas/Panels/CutSceneUI/NextButton"));
        game.Step();
    }
    // The opening conversation, line by line, until it starts the board.
    ConversationSceneUIController& talk = *ConversationSceneUIController::_instance.Get();
    ASSERT_EQ(talk._cType, Enums::ConversationType::Opening);
    int taps = 0;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (talk.IsStepRunning()) return false;
            if (taps > 0 && talk._processIndex == 0) return true;  // closed after its last line
            if (game.Tap("Canvas/Panels/ConversationSceneUI/NextButton")) ++taps;
            return false;
        },
        30));
    EXPECT_EQ(taps, 9);
    EXPECT_EQ(game.PrefInt("IsFirstPlay"), 1);
    EXPECT_EQ(game.PrefInt("CutScene"), 1);

    ASSERT_TRUE(game.RunUntil([] { return Step() == 1; }, 4));
    game.Step();
    ExpectBubble(Ex::Normal, 1);
    AdvanceTo(TutorialUIController::kLastStep, true);
    ExpectFreshFirstGame();
    EXPECT_EQ(game.PrefInt("IsFirstPlay"), 1);
    EXPECT_EQ(game.PrefInt("CutScene"), 1);
    EXPECT_FALSE(CutSceneUIController::_instance->IsPanelShown());
}

}  // namespace
