// The found panel and the quiz in the real in-game scene: a treasure hidden at tier 8 of the played
// country is found by merging two Lv.7 buildings, and the panels are worked by taps and keys.
#include "treasure/QuizUIController.h"

#include <gtest/gtest.h>

#include "data/Constants.h"
#include "platform/Preferences.h"
#include "fakes/FakeHaptics.h"
#include "platform/ui/Image.h"
#include "treasure/FoundTreasureUIController.h"
#include "treasure/TreasureSceneKit.h"
#include "ui/AndroidBackButtonManager.h"

using namespace TreasureKit;

namespace {

constexpr int kTier = 8;
const Rows kTwoSevens = {". . . .", ". . . .", ". . . .", "7 7 . ."};

PlayProfile In(Enums::Country country) {
    PlayProfile p;
    p.country = country;
    // The played country is open; UK_2 after the USA.
    p.clear = static_cast<Enums::Country>(std::max(0, static_cast<int>(country) - 1));
    p.foundTier = 7;
    p.savedBoard = kTwoSevens;
    return p;
}

// Builds the treasure's tier and waits out the find's second.
void Find(PlayFixture& f) {
    ASSERT_TRUE(f.WaitForBoard());
    PlaceBoard(f, kTwoSevens);
    f.KeyTurn(KeyCode::LeftArrow);
    f.game.RunFor(1.2);
}

std::vector<int> Flags(const std::vector<int>& list, size_t n) {
    std::vector<int> out(list.begin(), list.end());
    out.resize(n, 0);
    return out;
}

struct AllFound {
    std::vector<int> music, dress, food, art, souvenir;
    static AllFound Now() {
        const auto& s = GameData::GetPlayerStatistics();
        return {Flags(s._musicFoundList, 8), Flags(s._dressFoundList, 8), Flags(s._foodFoundList, 8),
                Flags(s._artFoundList, 8), Flags(s._souvenirFoundList, 8)};
    }
    bool operator==(const AllFound&) const = default;
};

}  // namespace

TEST(TreasureQuiz, ARightAnswerStoresTheCollectibleOfItsRowAndClaimsTheTreasure) {
    struct Case {
        Enums::Country country;
        int kind;
        bool sayTrue;
        std::vector<int> AllFound::*list;
        int slot;
        std::string name;  // the text the prize is named by
    };
    const Case cases[] = {
        // Row 12: the statement is true, so O wins.
        {Enums::Country::Egypt, 3, true, &AllFound::food, 2, "Collect_Egypt1"},
        // The return to the UK marks the UK's entries.
        {Enums::Country::UK_2, 1, false, &AllFound::music, 0, "Collect_Music1"},
        {Enums::Country::UK_2, 5, true, &AllFound::souvenir, 0, "Collect_UK3"},
        // Dresses are counted from the starting dress: Japan gives dress 6, the USA dress 7.
        {Enums::Country::Japan, 2, false, &AllFound::dress, 6, "Collect_Costume7"},
        {Enums::Country::USA, 2, false, &AllFound::dress, 7, "Collect_Costume8"},
        {Enums::Country::France, 4, true, &AllFound::art, 1, "Collect_France2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Enums::CountryName(c.country)) + " kind " + std::to_string(c.kind));
        const int slot = static_cast<int>(c.country);
        ASSERT_EQ(Constants::QUIZ_ANSWER[slot * 5 + c.kind - 1], c.sayTrue) << "the case's answer";
        PlayFixture f(In(c.country));
        HideTreasure(f.game, slot, kTier, c.kind);
        const AllFound before = AllFound::Now();
        Find(f);
        ASSERT_TRUE(f.Shown("Canvas/Panels/FoundTreasureUI"));
        ASSERT_TRUE(f.game.Tap(kQuizButton));
        f.game.RunFor(0.4);
        ASSERT_TRUE(QuizShown());
        const std::string question = Constants::QUIZ_COUNTRY[slot] + std::to_string(c.kind);
        EXPECT_EQ(Label(f.game, "Canvas/Panels/QuizUI/Window/QuizObject/Question/Text"), Localized(question));
        ASSERT_TRUE(f.game.Tap(c.sayTrue ? kO : kX));
        EXPECT_TRUE(f.Visible(kRightCard));
        EXPECT_FALSE(f.Visible(kWrongCard));
        EXPECT_EQ(Label(f.game, std::string(kRightCard) + "/Explain/Text"), Localized(question + "_Explain"));
        if (c.kind == 1) {
            EXPECT_EQ(Label(f.game, std::string(kRightCard) + "/MusicObject/Name"),
                      Localized(c.name) + "\n" + Localized(c.name + "_Info"));
            EXPECT_FALSE(f.Visible((std::string(kRightCard) + "/RewardObject").c_str()));
        } else {
            EXPECT_EQ(Label(f.game, std::string(kRightCard) + "/RewardObject/Name"), Localized(c.name));
        }
        // Stored as the card shows, before its button.
        AllFound expected = before;
        (expected.*c.list)[static_cast<size_t>(c.slot)] = 1;
        EXPECT_EQ(AllFound::Now(), expected);
        EXPECT_TRUE(TreasureManager::GetSharedInstance().GetIsClear());
        EXPECT_TRUE(GameData::GetIsTreasureClear());

        ASSERT_TRUE(f.game.Tap(kRightButton));
        f.game.RunFor(0.4);
        EXPECT_FALSE(QuizShown());
        EXPECT_TRUE(AgnesAsks());
        EXPECT_EQ(Label(f.game, "Canvas/Panels/AgnesUI/Bubble/Text"), Localized("Game_Finish_Treasure"));
    }
}

TEST(TreasureQuiz, AWrongAnswerWinsNothingAndTheSameTierOpensTheQuizAgain) {
    PlayFixture f(In(Enums::Country::Egypt));
    HideTreasure(f.game, 2, kTier, 3);
    const AllFound before = AllFound::Now();
    Find(f);
    ASSERT_TRUE(f.game.Tap(kQuizButton));
    f.game.RunFor(0.4);
    ASSERT_TRUE(f.game.Tap(kX));  // row 12 is true
    EXPECT_TRUE(f.Visible(kWrongCard));
    EXPECT_FALSE(f.Visible(kRightCard));
    EXPECT_EQ(Label(f.game, std::string(kWrongCard) + "/Explain/Text"), Localized("Quiz_Egypt3_Explain"));
    EXPECT_EQ(Label(f.game, std::string(kWrongCard) + "/Bubble/Text"), Localized("Quiz_Wrong_Albert"));
    ASSERT_TRUE(f.game.Tap(kWrongButton));
    f.game.RunFor(0.5);
    EXPECT_FALSE(QuizShown());
    EXPECT_FALSE(AgnesAsks());
    EXPECT_EQ(AllFound::Now(), before);
    EXPECT_TRUE(TreasureManager::GetSharedInstance().IsLive());
    EXPECT_FALSE(GameData::GetIsTreasureClear());
    EXPECT_FALSE(f.board()._treasureEffectObject->activeSelf());

    // The same tier once more in the same country finds it again.
    f.game.RunFor(0.5);
    Find(f);
    EXPECT_TRUE(f.Shown("Canvas/Panels/FoundTreasureUI"));
    ASSERT_TRUE(f.game.Tap(kQuizButton));
    f.game.RunFor(0.4);
    ASSERT_TRUE(f.game.Tap(kO));
    EXPECT_EQ(AllFound::Now().food[2], 1);
}

// The wrong card tells the right answer: the O mark for a true statement, the X for a false one.
TEST(TreasureQuiz, TheWrongCardNamesTheRightAnswer) {
    struct Case {
        int kind;
        const char* wrongTap;
        int answerMark;  // entry of the O/X pictures
    };
    for (const Case& c : {Case{3, kX, 0}, Case{4, kO, 1}}) {  // Egypt rows 12 (true) and 13 (false)
        SCOPED_TRACE(c.kind);
        PlayFixture f(In(Enums::Country::Egypt));
        HideTreasure(f.game, 2, kTier, c.kind);
        Find(f);
        ASSERT_TRUE(f.game.Tap(kQuizButton));
        f.game.RunFor(0.4);
        ASSERT_TRUE(f.game.Tap(c.wrongTap));
        ASSERT_TRUE(f.Visible(kWrongCard));
        const QuizUIController& quiz = *QuizUIController::_instance.Get();
        EXPECT_TRUE(f.Visible((std::string(kWrongCard) + "/Answer/Mark").c_str()));
        EXPECT_EQ(Label(f.game, std::string(kWrongCard) + "/Answer/Text"), Localized("Quiz_Answer"));
        ASSERT_NE(quiz._incorrectAnswerImage, nullptr);
        EXPECT_EQ(quiz._incorrectAnswerImage->sprite, quiz._OXImageList[static_cast<size_t>(c.answerMark)]);
    }
}

TEST(TreasureQuiz, TheBackKeyClosesTheFoundPanelIntoTheQuizAndIsSwallowedByTheQuiz) {
    PlayFixture f(In(Enums::Country::France));
    HideTreasure(f.game, 1, kTier, 3);
    Find(f);
    ASSERT_TRUE(f.Shown("Canvas/Panels/FoundTreasureUI"));
    EXPECT_EQ(f.game.services().haptics.impacts(), std::vector<HapticImpact>{HapticImpact::Heavy});
    EXPECT_TRUE(f.game.LogHas("SetOnOffMainUI : False"))
        << "the play screen's controls hide behind the panel";
    f.game.Key(KeyCode::Escape);
    f.game.RunFor(0.4);
    EXPECT_FALSE(f.Visible("Canvas/Panels/FoundTreasureUI"));
    ASSERT_TRUE(QuizShown());
    EXPECT_TRUE(f.Visible("Canvas/Panels/QuizUI/Window/QuizObject"));
    const int handlers = AndroidBackButtonManager::GetSharedInstance().GetBackButtonListCount();
    for (int i = 0; i < 3; ++i) {
        f.game.Key(KeyCode::Escape);
        f.game.RunFor(0.3);
    }
    EXPECT_TRUE(QuizShown());
    EXPECT_TRUE(f.Visible("Canvas/Panels/QuizUI/Window/QuizObject"));
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance().GetBackButtonListCount(), handlers);
    ASSERT_TRUE(f.game.Tap(kX));  // France food row 7 is false
    ASSERT_TRUE(f.game.Tap(kRightButton));
    f.game.RunFor(0.4);
    EXPECT_FALSE(QuizShown());
}

TEST(TreasureQuiz, AnItemTreasureAddsItsItemsOnlyWhenTakenAndTheCountersFollow) {
    PlayFixture f(In(Enums::Country::France));
    HideTreasure(f.game, 1, kTier, 0, Enums::ItemType::ClearLowTier, 3);
    const int cleaners = GameData::GetItemCount(Enums::ItemType::ClearLowTier);
    Find(f);
    EXPECT_FALSE(f.Visible("Canvas/Panels/FoundTreasureUI")) << "items need no quiz";
    ASSERT_TRUE(QuizShown());
    EXPECT_TRUE(f.Visible(kItemCard));
    EXPECT_FALSE(f.Visible("Canvas/Panels/QuizUI/Window/QuizObject"));
    f.game.RunFor(GiftReveal::kLength);
    EXPECT_EQ(Label(f.game, std::string(kItemCard) + "/Count"), "x3");
    EXPECT_EQ(Label(f.game, std::string(kItemCard) + "/Name"), Localized("Item_Cleaner"));
    EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::ClearLowTier), cleaners);
    EXPECT_TRUE(TreasureManager::GetSharedInstance().IsLive());

    ASSERT_TRUE(f.game.Tap(kItemButton));
    f.game.RunFor(0.4);
    EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::ClearLowTier), cleaners + 3);
    EXPECT_EQ(f.screen()._itemCountText[1]->text, std::to_string(cleaners + 3));
    EXPECT_TRUE(TreasureManager::GetSharedInstance().GetIsClear());
    EXPECT_FALSE(QuizShown());
    EXPECT_TRUE(AgnesAsks());
}

TEST(TreasureQuiz, TheItemsComeOutOfAPresentAndAreAddedOnceHoweverItsOpeningEnds) {
    // Taps on the item card after it opens: a time to wait first, then the taps in order.
    struct Case {
        const char* name;
        double waitFirst;
        std::vector<const char*> taps;
    } cases[] = {
        {"taken while the box still drops", 0.1, {kItemButton}},
        {"skipped, then taken", 0.3, {"Canvas/Panels/QuizUI/Window/ItemRewardObject/Skip", kItemButton}},
        {"taken after the whole opening", GiftReveal::kLength + 0.2, {kItemButton}},
        {"taken twice", GiftReveal::kLength + 0.2, {kItemButton, kItemButton}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFixture f(In(Enums::Country::France));
        HideTreasure(f.game, 1, kTier, 0, Enums::ItemType::TierUp, 3);
        const int wands = GameData::GetItemCount(Enums::ItemType::TierUp);
        Find(f);
        ASSERT_TRUE(QuizShown());
        ASSERT_NE(QuizUIController::_instance.Get(), nullptr);
        QuizUIController& quiz = *QuizUIController::_instance.Get();
        // The present is on the card; the count waits for it to open.
        ASSERT_TRUE(quiz._itemGift.box);
        EXPECT_TRUE(quiz._itemGift.box->activeInHierarchy());
        EXPECT_FALSE(quiz._itemGift.count->node().activeSelf());
        f.game.RunFor(c.waitFirst);
        for (const char* tap : c.taps) {
            f.game.Tap(tap);
            f.game.RunFor(0.05);
        }
        // However it ended, the last frame shows: box gone, the full count written.
        EXPECT_FALSE(quiz._itemGift.box->activeSelf());
        EXPECT_EQ(quiz._itemGift.count->text, "x3");
        f.game.RunFor(GiftReveal::kLength + 0.5);
        EXPECT_FALSE(QuizShown());
        EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::TierUp), wands + 3);
        EXPECT_TRUE(TreasureManager::GetSharedInstance().GetIsClear());
    }
}

TEST(TreasureQuiz, DamagedStoredRewardsNeverCrashAndNeverPayWhatIsNotThere) {
    // A stored item type outside the enumeration: nothing shown, nothing claimed, one log line.
    {
        PlayFixture f(In(Enums::Country::France));
        HideTreasure(f.game, 1, kTier, 0, static_cast<Enums::ItemType>(9), 2);
        const int counts[] = {GameData::GetItemCount(Enums::ItemType::ClearLowTier),
                              GameData::GetItemCount(Enums::ItemType::TierUp),
                              GameData::GetItemCount(Enums::ItemType::StartBoost)};
        Find(f);
        ASSERT_TRUE(QuizShown());
        EXPECT_TRUE(f.game.LogHas("is no treasure item", true));
        EXPECT_FALSE(f.Visible((std::string(kItemCard) + "/Count").c_str()));
        EXPECT_FALSE(f.Visible((std::string(kItemCard) + "/Image").c_str()));
        ASSERT_TRUE(f.game.Tap(kItemButton));
        f.game.RunFor(0.4);
        EXPECT_FALSE(QuizShown());
        EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::ClearLowTier), counts[0]);
        EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::TierUp), counts[1]);
        EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::StartBoost), counts[2]);
        EXPECT_TRUE(TreasureManager::GetSharedInstance().IsLive());
    }
    // A stored kind outside 1..5: a real question of the country, nothing stored, the treasure claimed.
    for (int kind : {0 + 6, 9}) {
        PlayFixture f(In(Enums::Country::France));
        HideTreasure(f.game, 1, kTier, kind);
        const AllFound before = AllFound::Now();
        Find(f);
        ASSERT_TRUE(f.game.Tap(kQuizButton));
        f.game.RunFor(0.4);
        EXPECT_EQ(Label(f.game, "Canvas/Panels/QuizUI/Window/QuizObject/Question/Text"),
                  Localized("Quiz_France5"));
        ASSERT_TRUE(f.game.Tap(kX));  // France row 9 is false
        EXPECT_TRUE(f.Visible(kRightCard));
        EXPECT_EQ(AllFound::Now(), before);
        EXPECT_TRUE(TreasureManager::GetSharedInstance().GetIsClear());
    }
}
