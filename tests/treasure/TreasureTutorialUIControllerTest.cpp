// The treasure tutorial on the real world and in-game scenes, worked by taps and the back key.
#include "treasure/TreasureTutorialUIController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "board/PlaySceneUIController.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "treasure/QuizUIController.h"
#include "treasure/TreasureSceneKit.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"
#include "world/WorldSceneFixture.h"

using namespace TreasureKit;
using Phase = Enums::TreasureTutorialType;

namespace {

constexpr const char* kWorldOverlay = "Canvas/WorldUI/TreasureTutorialUI";
constexpr const char* kGameOverlay = "Canvas/Panels/TreasureTutorialUI";

std::string In(const char* overlay, const char* child) {
    return std::string(overlay) + "/" + child;
}

TreasureTutorialUIController& Tutorial() {
    return *TreasureTutorialUIController::_instance.Get();
}

bool PopupShown() {
    return PopupUIController::_instance && PopupUIController::_instance->IsPanelShown();
}

bool InScene(const char* name) {
    return SceneManager::GetActiveSceneName() == name;
}

// What finishing (or skipping) leaves behind.
void ExpectFinished(GameHarness& game) {
    EXPECT_EQ(GameData::IsFound(Enums::CollectionRewardType::Costume, 1), true);
    EXPECT_TRUE(GameData::GetIsTreasureTutorialClear());
    EXPECT_EQ(game.PrefInt("IsTreasureTutorialClear"), 1);
    EXPECT_TRUE(TreasureManager::GetSharedInstance().IsLive()) << "the real hunt has begun";
    EXPECT_NE(TreasureManager::GetSharedInstance().GetSelectedCountry(), 0) << "no longer the tutorial's UK";
    EXPECT_TRUE(game.RunUntil([] { return InScene("WorldScene"); }, 5));
}

class TreasureTutorialWorld : public WorldSceneFixture {
  protected:
    void OpenPending() {
        Open([] {
            Progress(1);
            GameData::SetCutSceneCount(3);
            GameData::SetIsTreasureTutorialClear(false);
            GameData::SaveData(false);
        });
        game.RunFor(1.0);
        ASSERT_EQ(TutorialPhase(), Phase::MainWorld);
    }
    ::testing::AssertionResult Next(double wait = 0.3) {
        auto tapped = game.Tap(In(kWorldOverlay, "NextButton"));
        game.RunFor(wait);
        return tapped;
    }
};

// A UK game while the tutorial is pending, after the desert meeting (story count 3).
PlayProfile PendingUkGame() {
    PlayProfile p;
    p.country = Enums::Country::UK;
    p.clear = Enums::Country::France;
    p.foundTier = 4;
    p.andThen = [] {
        GameData::SetCutSceneCount(3);
        GameData::SetIsTreasureTutorialClear(false);
    };
    return p;
}

}  // namespace

TEST_F(TreasureTutorialWorld, TheWorldStepsHideTheTutorialTreasureTurnToTheUkAndOnlyItsPlayButtonGoesOn) {
    OpenPending();
    EXPECT_EQ(Tutorial().GetIndex(), 0);
    EXPECT_EQ(TextAt(In(kWorldOverlay, "Bubble/Text")), Localized("Tuto_Treasure1"));
    EXPECT_FALSE(GameData::GetIsTreasure()) << "the hunt is off while the tutorial runs";

    ASSERT_TRUE(Next(1.2));
    EXPECT_EQ(Tutorial().GetIndex(), 1);
    const TreasureManager& treasure = TreasureManager::GetSharedInstance();
    EXPECT_TRUE(treasure.IsLive());
    EXPECT_EQ(treasure.GetSelectedCountry(), 0);
    EXPECT_EQ(treasure.GetSelectedTier(), 5);
    EXPECT_EQ(treasure.GetRewardCollectionType(), 2);
    EXPECT_EQ(TextAt(In(kWorldOverlay, "Bubble/Text")), Localized("Tuto_Treasure2"));

    ASSERT_TRUE(Next());
    EXPECT_EQ(TextAt(In(kWorldOverlay, "Bubble/Text")), Localized("Tuto_Treasure3"));
    ASSERT_TRUE(Next(1.3));
    EXPECT_EQ(Tutorial().GetIndex(), 3);
    EXPECT_FALSE(Shown(In(kWorldOverlay, "Bubble")));
    EXPECT_TRUE(Shown(In(kWorldOverlay, "PlayObject")));
    EXPECT_EQ(TextAt("Canvas/WorldUI/WorldMainUI/Contents/TopUI/CountrySelect/Text"), Localized("Country_0"));

    // Beyond step 3 the next button changes nothing: only the play button goes on.
    ASSERT_TRUE(Next(1.2));
    ASSERT_TRUE(Next(1.2));
    EXPECT_TRUE(Shown(In(kWorldOverlay, "PlayObject")));
    EXPECT_FALSE(Shown(In(kWorldOverlay, "Bubble")));
    EXPECT_TRUE(InScene("WorldScene"));
    EXPECT_FALSE(GameData::GetIsTreasureTutorialClear());

    GameData::SetSelectedCountry(Enums::Country::France);
    ASSERT_TRUE(game.Tap(In(kWorldOverlay, "PlayObject/Button_Play")));
    EXPECT_TRUE(game.RunUntil([] { return InScene("InGameScene"); }, 5));
    EXPECT_EQ(GameData::GetSelectedCountry(), Enums::Country::UK);
}

namespace {

// The world steps ask whether to skip both from the back key and from the overlay's skip button.
struct SkipWay {
    const char* name;
    bool backKey;  // else the skip button
};
void PrintTo(const SkipWay& w, std::ostream* os) { *os << w.name; }

class TreasureTutorialWorldSkip : public TreasureTutorialWorld, public ::testing::WithParamInterface<SkipWay> {
  protected:
    ::testing::AssertionResult AskToSkip() {
        if (GetParam().backKey) {
            game.Key(KeyCode::Escape);
        } else if (auto tapped = game.Tap(In(kWorldOverlay, "SkipButton")); !tapped) {
            return tapped;
        }
        game.RunFor(0.4);
        if (!PopupShown()) return ::testing::AssertionFailure() << "no skip question";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST_P(TreasureTutorialWorldSkip, NoKeepsTheStepAndYesFinishes) {
    OpenPending();
    ASSERT_TRUE(Next(1.2));
    ASSERT_TRUE(Next());
    ASSERT_EQ(Tutorial().GetIndex(), 2);
    auto& backButton = AndroidBackButtonManager::GetSharedInstance();
    const int handlers = backButton.GetBackButtonListCount();

    ASSERT_TRUE(AskToSkip());
    EXPECT_EQ(TextAt("Canvas/PopupUI/Title"), Localized("Tuto_Skip_Title"));
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/CancelButton"));
    game.RunFor(0.4);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Tutorial().GetIndex(), 2);
    EXPECT_EQ(TutorialPhase(), Phase::MainWorld);
    EXPECT_FALSE(GameData::GetIsTreasureTutorialClear());
    EXPECT_EQ(backButton.GetBackButtonListCount(), handlers) << "the back key asks to skip again";

    // Asked again, Yes skips the rest.
    ASSERT_TRUE(AskToSkip());
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
    ExpectFinished(game);
}

INSTANTIATE_TEST_SUITE_P(Ways, TreasureTutorialWorldSkip,
                         ::testing::Values(SkipWay{"BackKey", true}, SkipWay{"SkipButton", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TreasureTutorialGame, TheSkipButtonFinishesTheTutorialFromEveryInGamePhase) {
    for (Phase phase : {Phase::InGame, Phase::InGame_Found, Phase::InGame_Quiz_End}) {
        SCOPED_TRACE(static_cast<int>(phase));
        PlayFixture f(PendingUkGame());
        ASSERT_TRUE(f.WaitForBoard());
        HideTreasure(f.game, 0, 5, 2);
        if (phase != Phase::InGame) Tutorial().SetOnUI(phase);
        ASSERT_TRUE(f.game.RunUntil([&] { return f.Visible((In(kGameOverlay, "SkipButton")).c_str()); }, 3));
        EXPECT_EQ(Tutorial().GetPhase(), phase);
        ASSERT_TRUE(f.game.Tap(In(kGameOverlay, "SkipButton")));
        f.game.RunFor(0.4);
        ASSERT_TRUE(f.game.Tap("Canvas/PopupUI/OkButton"));
        ExpectFinished(f.game);
    }
}

// On phones taller or wider than the design's, the skip button stays in the top row beside the
// buttons there, and Albert stands on the bottom edge.
TEST(TreasureTutorialGame, TheSkipButtonClearsTheTopButtonsAndAlbertStandsOnTheEdgeOnEveryWindow) {
    const std::pair<int, int> windows[] = {{375, 667}, {390, 844}, {412, 915}, {1125, 2436}, {1536, 2048}, {1280, 720}};
    const std::pair<const char*, const char*> buttons[] = {
        {"skip", "Canvas/Panels/TreasureTutorialUI/SkipButton"},
        {"pause", "Canvas/PlaySceneUI/TopUI/Row/Button_Setting"},
        {"photo", "Canvas/PlaySceneUI/TopUI/Row/Button_Photo"},
        {"building", "Canvas/PlaySceneUI/CenterUI/Button_BuildingInfo"},
        {"treasure strip", "Canvas/PlaySceneUI/CenterUI/TreasureUI"}};  // shown once a treasure hides
    for (auto [width, height] : windows) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        PlayFixture f(PendingUkGame(), {.width = width, .height = height});
        ASSERT_TRUE(f.WaitForBoard());
        ASSERT_TRUE(f.game.RunUntil([&] { return f.Visible(In(kGameOverlay, "SkipButton").c_str()); }, 3));
        f.game.RunFor(1.0);
        const Rect screen = Canvas::FullRect();
        std::vector<Rect> rects;
        for (auto [name, path] : buttons) {
            Node* node = f.game.Find(path);
            ASSERT_TRUE(node && (node->activeInHierarchy() || rects.size() == 4)) << name;
            const Rect r = node->GetComponent<RectTransform>()->canvasRect();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.width && r.y + r.height <= screen.height)
                << name << " at " << r.x << ", " << r.y;
            rects.push_back(r);
        }
        for (size_t other = 1; other < rects.size(); ++other) {
            const Rect both = rects[0].Intersect(rects[other]);
            EXPECT_FALSE(both.width > 0 && both.height > 0)
                << "skip and " << buttons[other].first << " overlap by " << both.width << " x " << both.height;
        }
        const Rect albert = f.game.Find(In(kGameOverlay, "Albert"))->GetComponent<RectTransform>()->canvasRect();
        EXPECT_LT(albert.y, 10.0f);
    }
}

TEST(TreasureTutorialGame, AnInterruptedUkGameStartsWithTheInGamePhaseAgain) {
    PlayFixture f(PendingUkGame());
    ASSERT_EQ(Tutorial().GetPhase(), Phase::InGame);
    EXPECT_EQ(Tutorial().GetIndex(), 10);
    f.game.RunFor(2.5);
    EXPECT_EQ(Label(f.game, In(kGameOverlay, "Bubble/Text")), Localized("Tuto_Treasure4"));
    ASSERT_TRUE(f.game.Tap(In(kGameOverlay, "NextButton")));
    f.game.RunFor(0.2);
    EXPECT_EQ(Tutorial().GetIndex(), 11);

    SceneManager::LoadScene("InGameScene");
    f.game.Step(2);
    ASSERT_TRUE(Tutorial().IsShown());
    EXPECT_EQ(Tutorial().GetPhase(), Phase::InGame);
    EXPECT_EQ(Tutorial().GetIndex(), 10);
}

TEST(TreasureTutorialGame, TheFindPointsAtTheBlockAndAWrongAnswerStillWinsTheDressAndEndsTheTutorial) {
    PlayFixture f(PendingUkGame());
    ASSERT_TRUE(f.WaitForBoard());
    HideTreasure(f.game, 0, 5, 2);
    auto next = [&](double wait) {
        EXPECT_TRUE(f.game.Tap(In(kGameOverlay, "NextButton")));
        f.game.RunFor(wait);
    };
    f.game.RunFor(2.2);
    next(0.2);
    next(0.2);
    next(0.8);  // step 13: the treasure strip is shown and highlighted, then the overlay closes
    EXPECT_TRUE(f.screen()._treasureObject->activeSelf());
    EXPECT_TRUE(f.screen()._treasureHightLight->activeSelf());
    f.game.RunFor(1.8);
    EXPECT_FALSE(Tutorial().IsShown());
    EXPECT_TRUE(f.screen()._treasureObject->activeSelf());
    EXPECT_FALSE(f.screen()._treasureHightLight->activeSelf());

    PlaceBoard(f, {". . . .", ". . . .", ". . . .", "4 4 . ."});
    f.KeyTurn(KeyCode::LeftArrow);
    f.game.RunFor(1.2);
    ASSERT_TRUE(Tutorial().IsShown());
    EXPECT_EQ(Tutorial().GetIndex(), 20);
    EXPECT_FALSE(f.Visible("Canvas/Panels/FoundTreasureUI"));
    f.game.RunFor(0.5);
    // The pointer stands over the tier-5 block, which the merge left at tile (0, 0).
    Node* guide = f.game.Find(In(kGameOverlay, "Guide"));
    ASSERT_TRUE(guide && guide->activeInHierarchy());
    const Vector3 block =
        Camera::main()->WorldToViewportPoint(f.board().GetTile(0, 0)->transform().position());
    const Vector2 at = guide->GetComponent<RectTransform>()->anchoredPosition;
    const Vector2 canvas = f.game.Find(kGameOverlay)->GetComponent<RectTransform>()->size();
    EXPECT_NEAR(at.x, block.x * canvas.x - canvas.x / 2, 1.0f);
    EXPECT_NEAR(at.y, block.y * canvas.y - canvas.y / 2, 1.0f);
    f.game.RunFor(1.0);
    EXPECT_EQ(Label(f.game, In(kGameOverlay, "Bubble/Text")), Localized("Tuto_Treasure7"));
    next(0.2);
    EXPECT_EQ(Label(f.game, In(kGameOverlay, "Bubble/Text")), Localized("Tuto_Treasure8"));
    next(0.5);
    EXPECT_FALSE(Tutorial().IsShown());
    ASSERT_TRUE(QuizShown());

    // The UK's costume row is true: X is the wrong answer.
    ASSERT_TRUE(f.game.Tap(kX));
    EXPECT_TRUE(f.Visible(kWrongCard));
    EXPECT_EQ(Label(f.game, std::string(kWrongCard) + "/Bubble/Text"), Localized("Tuto_Treasure9"));
    ASSERT_TRUE(f.game.Tap(kWrongButton));
    EXPECT_TRUE(f.Visible(kRightCard));
    // The right card's ribbon and layout, saying plainly why a wrong answer wins: the mark is the
    // wrong one, and Albert's line that the prize is given anyway stands in the explanation's place.
    const std::string mark = std::string(kRightCard) + "/Ribbon/Text";
    EXPECT_EQ(Label(f.game, mark), Localized("Quiz_Wrong"));
    const auto& quiz = *QuizUIController::_instance.Get();
    EXPECT_EQ(quiz._tutorialRewardOImage->sprite, quiz._OXImageList[1]);
    EXPECT_EQ(f.game.Find(std::string(kRightCard) + "/Ribbon/Image")->GetComponent<Image>()->sprite->path,
              "Sprites/Quiz/Banner_Right");
    EXPECT_FALSE(f.Visible((std::string(kRightCard) + "/Explain").c_str()));
    EXPECT_TRUE(f.Visible((std::string(kRightCard) + "/AlbertObject").c_str()));
    EXPECT_EQ(Label(f.game, std::string(kRightCard) + "/AlbertObject/Bubble/Text"), Localized("Tuto_Treasure9"));
    EXPECT_EQ(Label(f.game, std::string(kRightCard) + "/RewardObject/Name"), Localized("Collect_Costume2"));
    EXPECT_EQ(GameData::IsFound(Enums::CollectionRewardType::Costume, 1), false) << "the tutorial grants the dress at its end";

    ASSERT_TRUE(f.game.Tap(kRightButton));
    f.game.RunFor(0.4);
    EXPECT_FALSE(QuizShown());
    EXPECT_FALSE(AgnesAsks());
    ASSERT_TRUE(Tutorial().IsShown());
    EXPECT_EQ(Tutorial().GetPhase(), Phase::InGame_Quiz_End);
    EXPECT_EQ(Tutorial().GetIndex(), 30);
    EXPECT_EQ(Label(f.game, In(kGameOverlay, "Bubble/Text")), Localized("Tuto_Treasure10"));
    next(1.2);
    EXPECT_TRUE(f.screen()._treasureTutorialCollection->activeSelf())
        << "the collection button is highlighted";
    EXPECT_EQ(Label(f.game, In(kGameOverlay, "Bubble/Text")), Localized("Tuto_Treasure11"));
    next(0.2);
    EXPECT_FALSE(f.screen()._treasureTutorialCollection->activeSelf());
    EXPECT_EQ(Label(f.game, In(kGameOverlay, "Bubble/Text")), Localized("Tuto_Treasure12"));
    next(0.2);
    ExpectFinished(f.game);
}
