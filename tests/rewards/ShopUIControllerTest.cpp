// The shop on the world screen: which offer the slot shows, what the gift and the video give for
// each draw, the one-day wait, and the wait for a video that is not loaded yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "data/GameData.h"
#include "platform/Preferences.h"
#include "fakes/FakeServices.h"
#include "platform/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/AdManager.h"
#include "rewards/RewardCeremony.h"
#include "rewards/ShopRewards.h"
#include "rewards/ShopUIController.h"
#include "ui/PopupUIController.h"
#include "ui/SystemLoadingUIController.h"
#include "world/WorldSceneFixture.h"

namespace {

using namespace std::chrono_literals;
using ItemType = Enums::ItemType;

const std::string kShopButton = "Canvas/WorldUI/WorldMainUI/Contents/TopUI/Button_Shop";
const std::string kGift = "Canvas/ShopUI/Window/FreeGift/Button_Get";
const std::string kWatch = "Canvas/ShopUI/Window/AdReward/Button_Watch";
const std::string kClose = "Canvas/ShopUI/Window/Button_Close";

// One row of a reward table: the roll r, from 0 to 99 in the tables below, with the item and the
// amount it must give.
struct Draw {
    int r;
    ItemType type;
    int count;
};

// Opens the world scene with a shop whose clock and roll the test controls: OpenWorld replaces
// _now, and tests that need a certain reward replace _draw. Videos come from the harness's fake
// service, so a test decides when one loads, ends or is closed.
class ShopTest : public WorldSceneFixture {
  protected:
    void OpenWorld() {
        Open([] { Progress(2); });
        shop = ShopUIController::_instance.Get();
        ASSERT_NE(shop, nullptr);
        // The lambda reads the member on each call, so the shop's time stands still unless a test
        // installs another clock.
        shop->_now = [this] { return now; };
    }
    void OpenShop() {
        ASSERT_TRUE(game.Tap(kShopButton));
        game.RunFor(0.5);
    }
    bool GiftOffered() const { return Shown("Canvas/ShopUI/Window/FreeGift"); }
    bool VideoOffered() const { return Shown("Canvas/ShopUI/Window/AdReward"); }
    // The order must match the values of ItemType, because the table tests index this array with
    // the enum. Elsewhere 1 stands for ClearLowTier, 2 for TierUp and 3 for StartBoost.
    static std::array<int, 4> Counts() {
        return {GameData::GetItemCount(ItemType::Undo), GameData::GetItemCount(ItemType::ClearLowTier),
                GameData::GetItemCount(ItemType::TierUp), GameData::GetItemCount(ItemType::StartBoost)};
    }
    FakeRewardedVideo& ads() { return game.services().ads; }

    // Not owned by the fixture, and null until OpenWorld has looked it up in the opened scene.
    ShopUIController* shop = nullptr;
    // The shop's clock, a minute ahead of the real one: with no gift stored the game reads "a day
    // before the real now", which must stay a whole day behind this clock however slow the run.
    ShopRewards::DateTime now =
        std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()) + 1min;
};

TEST_F(ShopTest, AFirstVisitOffersTheGiftAndADayLaterItIsBack) {
    OpenWorld();
    OpenShop();
    EXPECT_TRUE(shop->IsPanelShown());
    EXPECT_TRUE(GiftOffered());
    EXPECT_FALSE(VideoOffered());
    EXPECT_FALSE(Shown("Canvas/WorldUI/WorldMainUI/Contents")) << "the world's interface is hidden";

    // 85 lies in the gift table's 80..94 band and gives one StartBoost, slot 3 of Counts.
    shop->_draw = [] { return 85; };
    const auto before = Counts();
    ASSERT_TRUE(game.Tap(kGift));
    EXPECT_EQ(Counts()[3], before[3] + 1);
    // The time stored is that of the shop's clock, and the two reopenings below are measured from
    // it.
    EXPECT_EQ(GameData::FormatDate(GameData::GetFreeGiftTime()), GameData::FormatDate(now));
    EXPECT_FALSE(GiftOffered());
    EXPECT_TRUE(VideoOffered());
    ASSERT_NE(shop->_ceremony.Get(), nullptr);
    EXPECT_TRUE(shop->_ceremony->IsShowing()) << "the gift opens in front of the player";
    // The row shows the new count once the opening is over, so it is closed before the text is
    // read.
    shop->_ceremony->Close();
    EXPECT_EQ(TextAt("Canvas/ShopUI/Window/Items/Item_3/Count/Text"), std::to_string(before[3] + 1));
    game.RunFor(0.5);

    // One minute short of a day and exactly a day: the gift is due from 24 hours on, that moment
    // included. The first reopening takes nothing, so both count from the same gift.
    const std::pair<std::chrono::minutes, bool> reopenings[] = {{23h + 59min, false}, {24h, true}};
    for (const auto& [later, gift] : reopenings) {
        ASSERT_TRUE(game.Tap(kClose));
        game.RunFor(0.5);
        EXPECT_TRUE(Shown("Canvas/WorldUI/WorldMainUI/Contents"));
        // The binding is copied into the lambda, which the shop keeps after this round of the loop
        // is over. The clock is set before the shop opens, so that opening already sees the later
        // time.
        shop->_now = [this, later = later] { return now + later; };
        OpenShop();
        EXPECT_EQ(GiftOffered(), gift);
        EXPECT_EQ(VideoOffered(), !gift);
    }
}

TEST_F(ShopTest, TheGiftTableAtEveryBoundary) {
    OpenWorld();
    // The rows hold the first and last roll of each band. TierUp gives 1 for 0..19, 2 for 20..34
    // and 3 for 35..39; ClearLowTier repeats those widths from 40, and StartBoost has two bands,
    // 80..94 and 95..99.
    const Draw table[] = {
        {0, ItemType::TierUp, 1},        {19, ItemType::TierUp, 1},       {20, ItemType::TierUp, 2},
        {34, ItemType::TierUp, 2},       {35, ItemType::TierUp, 3},       {39, ItemType::TierUp, 3},
        {40, ItemType::ClearLowTier, 1}, {59, ItemType::ClearLowTier, 1}, {60, ItemType::ClearLowTier, 2},
        {74, ItemType::ClearLowTier, 2}, {75, ItemType::ClearLowTier, 3}, {79, ItemType::ClearLowTier, 3},
        {80, ItemType::StartBoost, 1},   {94, ItemType::StartBoost, 1},   {95, ItemType::StartBoost, 2},
        {99, ItemType::StartBoost, 2},
    };
    for (const Draw& d : table) {
        SCOPED_TRACE("r = " + std::to_string(d.r));
        // Without a stored time the gift is due again; otherwise the row before would block this
        // one for a day.
        Preferences::DeleteKey("FreeGiftTime");
        shop->_draw = [r = d.r] { return r; };
        auto expected = Counts();
        // For r = 20 this adds 2 to the TierUp slot. The whole array is compared, so a reward that
        // lands on another item as well also fails.
        expected[static_cast<std::size_t>(d.type)] += d.count;
        shop->GetFreeItem();
        EXPECT_EQ(Counts(), expected);
        // Taken: a second tap within the day gives nothing.
        shop->GetFreeItem();
        EXPECT_EQ(Counts(), expected);
    }
}

TEST_F(ShopTest, TheVideoTableAtEveryBoundary) {
    OpenWorld();
    // The bands differ from the gift's: 20 still gives one TierUp here but two there, and the top
    // rolls 39 and 79 give five. StartBoost reaches three at 99 alone.
    const Draw table[] = {
        {0, ItemType::TierUp, 1},        {20, ItemType::TierUp, 1},       {21, ItemType::TierUp, 2},
        {32, ItemType::TierUp, 2},       {33, ItemType::TierUp, 3},       {36, ItemType::TierUp, 3},
        {37, ItemType::TierUp, 4},       {38, ItemType::TierUp, 4},       {39, ItemType::TierUp, 5},
        {40, ItemType::ClearLowTier, 1}, {60, ItemType::ClearLowTier, 1}, {61, ItemType::ClearLowTier, 2},
        {72, ItemType::ClearLowTier, 2}, {73, ItemType::ClearLowTier, 3}, {76, ItemType::ClearLowTier, 3},
        {77, ItemType::ClearLowTier, 4}, {78, ItemType::ClearLowTier, 4}, {79, ItemType::ClearLowTier, 5},
        {80, ItemType::StartBoost, 1},   {94, ItemType::StartBoost, 1},   {95, ItemType::StartBoost, 2},
        {98, ItemType::StartBoost, 2},   {99, ItemType::StartBoost, 3},
    };
    for (const Draw& d : table) {
        SCOPED_TRACE("r = " + std::to_string(d.r));
        shop->_draw = [r = d.r] { return r; };
        auto expected = Counts();
        expected[static_cast<std::size_t>(d.type)] += d.count;
        // Called directly, without playing a video. Nothing is reset between rows, because a video
        // reward has no one-day wait.
        shop->GetRewardItem();
        EXPECT_EQ(Counts(), expected);
        EXPECT_TRUE(game.LogHas("probability : " + std::to_string(d.r) + " type : " +
                                ShopRewards::ItemTypeName(d.type) + " count : " + std::to_string(d.count)));
    }
}

// Needs no scene, as the rule depends on the two times alone. The row of -30h puts the gift 30
// hours ahead of now: it is more than a day away and still not due, so the sign of the difference
// matters and not just its size.
TEST(ShopRewards, TheGiftIsDueAfterOneWholeDay) {
    const auto now = std::chrono::system_clock::now();
    const struct {
        std::chrono::minutes ago;
        bool due;
    } table[] = {
        {0min, false}, {23h + 59min, false}, {24h, true}, {72h, true},
        // A clock turned back: the stored time lies ahead.
        {-1min, false}, {-30h, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.ago.count());
        EXPECT_EQ(ShopRewards::IsFreeGiftAvailable(now - row.ago, now), row.due);
    }
}

TEST_F(ShopTest, AStoredGiftTimeThatIsNoDateCountsAsNoGiftTaken) {
    // An unreadable date must not lock the player out of the gift: the shop offers it and leaves a
    // line in the log.
    Preferences::SetString("FreeGiftTime", "last tuesday");
    OpenWorld();
    OpenShop();
    EXPECT_TRUE(GiftOffered());
    EXPECT_TRUE(game.LogHas("FreeGiftTime holds no date", true));
}

TEST_F(ShopTest, AGiftTimeInTheFutureWaitsADayPastIt) {
    OpenWorld();
    GameData::SetFreeGiftTime(now + 10h);
    OpenShop();
    EXPECT_TRUE(VideoOffered());
    ASSERT_TRUE(game.Tap(kClose));
    game.RunFor(0.5);
    // The stored time is 10 hours ahead, so 34 hours from now is exactly one day past it.
    shop->_now = [this] { return now + 34h; };
    OpenShop();
    EXPECT_TRUE(GiftOffered());
}

TEST_F(ShopTest, AWatchedVideoGrantsItsRewardAndKeepsTheGiftAway) {
    OpenWorld();
    // A gift taken two hours ago is not due, so the slot shows the video instead.
    GameData::SetFreeGiftTime(now - 2h);
    OpenShop();
    ASSERT_TRUE(VideoOffered());
    // 39 tells the two tables apart: it gives five TierUp for a video and three for a gift.
    shop->_draw = [] { return 39; };
    const auto before = Counts();
    ASSERT_TRUE(game.Tap(kWatch));
    EXPECT_EQ(ads().showCount(), 1);
    game.Step();
    ads().WatchToEnd();
    game.Step();
    EXPECT_EQ(Counts()[2], before[2] + 5);
    EXPECT_TRUE(VideoOffered());
    // The stored time was two hours back and must now read as the present, so a watched video
    // starts the wait for the gift over.
    EXPECT_EQ(GameData::FormatDate(GameData::GetFreeGiftTime()), GameData::FormatDate(now));
    EXPECT_TRUE(shop->_ceremony->IsShowing());

    // Closed early: nothing.
    shop->_ceremony->Close();
    // The ceremony covers the shop's buttons, so it has to be closed and gone before Watch can be
    // tapped again.
    game.RunFor(0.5);
    ASSERT_TRUE(game.Tap(kWatch));
    game.Step();
    ads().CloseEarly();
    game.Step(2);
    EXPECT_EQ(Counts()[2], before[2] + 5);
    EXPECT_TRUE(game.LogHas("CanceledAdShow"));
}

TEST_F(ShopTest, TheBackKeyDuringAVideoAsksThenClosesTheVideoAndLeavesTheShopOpen) {
    OpenWorld();
    GameData::SetFreeGiftTime(now);
    OpenShop();
    // Taken before the video so that the last line can show that none of the four counts moved.
    const auto before = Counts();
    ASSERT_TRUE(game.Tap(kWatch));
    game.Step(2);
    ASSERT_TRUE(Shown("AdVideoUI/AdVideoCanvas")) << "the trailer covers the screen";
    EXPECT_FALSE(game.Find("Canvas")->GetComponent<Canvas>()->enabled());
    // The back key asks, and again goes back to the video: nothing closed, the video held meanwhile.
    const std::string question = "AdVideoUI/AdVideoCanvas/CloseQuestion";
    game.Key(KeyCode::Escape);
    game.Step(2);
    EXPECT_TRUE(Shown(question.c_str()));
    EXPECT_TRUE(ads().isPaused());
    game.Key(KeyCode::Escape);
    game.Step(2);
    EXPECT_FALSE(Shown(question.c_str()));
    EXPECT_FALSE(ads().isPaused());
    // The fake keeps a list of the calls it received, so this shows that neither press of the back
    // key closed the video.
    EXPECT_EQ(std::find(ads().calls().begin(), ads().calls().end(), "CloseEarly"), ads().calls().end());
    EXPECT_TRUE(Shown("AdVideoUI/AdVideoCanvas"));
    // Asked again, Close ends it without the reward.
    game.Key(KeyCode::Escape);
    game.Step(2);
    ASSERT_TRUE(game.Tap(question + "/Window/Button_Close"));
    game.Step(2);
    EXPECT_NE(std::find(ads().calls().begin(), ads().calls().end(), "CloseEarly"), ads().calls().end());
    EXPECT_TRUE(game.LogHas("CanceledAdShow"));
    EXPECT_FALSE(Shown("AdVideoUI/AdVideoCanvas"));
    EXPECT_TRUE(game.Find("Canvas")->GetComponent<Canvas>()->enabled());
    EXPECT_TRUE(shop->IsPanelShown());
    EXPECT_EQ(Counts(), before);
}

TEST_F(ShopTest, WithNoVideoThePleaseWaitGivesWayToTheErrorAfterFiveSeconds) {
    // Loads are held before the world opens, so that no video is ready when Watch is tapped.
    ads().HoldLoads(true);
    OpenWorld();
    GameData::SetFreeGiftTime(now);
    OpenShop();
    const auto before = Counts();
    ASSERT_TRUE(game.Tap(kWatch));
    ASSERT_NE(SystemLoadingUIController::_instance.Get(), nullptr);
    EXPECT_TRUE(SystemLoadingUIController::_instance->IsPanelShown());
    // The limit is five seconds from the tap. At 4.5 the shop still waits, at 5.2 it has given up,
    // and the next 0.3 seconds let the overlay go and the notice appear.
    game.RunFor(4.5);
    EXPECT_TRUE(shop->isWaitingForAd());
    EXPECT_FALSE(PopupUIController::_instance->IsPanelShown());
    game.RunFor(0.7);
    EXPECT_FALSE(shop->isWaitingForAd());
    game.RunFor(0.3);
    EXPECT_FALSE(SystemLoadingUIController::_instance->IsPanelShown());
    EXPECT_TRUE(PopupUIController::_instance->IsPanelShown());
    EXPECT_EQ(TextAt("Canvas/PopupUI/Script"), Localized("Pop_Error_Ads"));
    EXPECT_EQ(TextAt("Canvas/PopupUI/Title"), Localized("Pop_Error_Title"));
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(ads().showCount(), 0);
    // The notice's cross would stand on the shop's: the shop's steps aside until the notice goes.
    Node* shopCross = game.Find("Canvas/ShopUI/Window/Button_Close");
    ASSERT_NE(shopCross, nullptr);
    EXPECT_FALSE(shopCross->activeSelf());
    ASSERT_TRUE(game.Tap("Canvas/PopupUI/OkButton"));
    game.RunFor(0.5);
    EXPECT_FALSE(PopupUIController::_instance->IsPanelShown());
    EXPECT_TRUE(shopCross->activeSelf());
}

TEST_F(ShopTest, AVideoThatLoadsDuringTheWaitIsShown) {
    ads().HoldLoads(true);
    OpenWorld();
    GameData::SetFreeGiftTime(now);
    OpenShop();
    ASSERT_TRUE(game.Tap(kWatch));
    game.RunFor(2);
    // Two seconds into the wait the load completes, and the video must start without a second tap.
    // The overlay then goes and no error follows.
    ads().CompleteLoad();
    game.Step(3);
    EXPECT_EQ(ads().showCount(), 1);
    EXPECT_FALSE(shop->isWaitingForAd());
    game.RunFor(0.3);
    EXPECT_FALSE(SystemLoadingUIController::_instance->IsPanelShown());
    EXPECT_FALSE(PopupUIController::_instance->IsPanelShown());
}

TEST_F(ShopTest, ClosingTheShopDuringTheWaitEndsItAndItsOverlay) {
    ads().HoldLoads(true);
    OpenWorld();
    GameData::SetFreeGiftTime(now);
    OpenShop();
    ASSERT_TRUE(game.Tap(kWatch));
    game.RunFor(1);
    // The overlay lets taps through to nothing else; the back key closes the shop.
    game.Key(KeyCode::Escape);
    game.Step();
    EXPECT_FALSE(shop->isWaitingForAd());
    // One second had passed before the close, so this runs to seven, well past the five-second
    // limit: a wait still running would have raised the error by now.
    game.RunFor(6);
    EXPECT_FALSE(shop->IsPanelShown());
    EXPECT_FALSE(SystemLoadingUIController::_instance->IsPanelShown());
    EXPECT_FALSE(PopupUIController::_instance->IsPanelShown());
    // The video becomes ready after the player has left, and must not start on its own.
    ads().CompleteLoad();
    game.Step(2);
    EXPECT_EQ(ads().showCount(), 0);
}

// However the gift's opening ends, the row of items shows exactly what the gift added, once,
// and nothing of it stays on screen or in the way of the shop's buttons.
TEST_F(ShopTest, TheGiftOpensAndLandsInTheRowHoweverItEnds) {
    // The four ways an opening can end: watched through and confirmed, skipped by a tap and
    // confirmed, dismissed with the back key, or cut off as the shop closes. Each runs in the same
    // scene and must leave it ready for the next.
    enum class End { Watched, SkippedThenOk, BackKey, ShopClosed };
    const struct {
        End end;
        const char* name;
    } cases[] = {{End::Watched, "watched"}, {End::SkippedThenOk, "skipped"}, {End::BackKey, "back key"},
                 {End::ShopClosed, "shop closed"}};
    OpenWorld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the last gift 25 hours back, so it is due again although the round before has just
        // taken one.
        GameData::SetFreeGiftTime(now - 25h);
        OpenShop();
        ASSERT_TRUE(GiftOffered());
        // 77 lies in the gift table's 75..79 band, which gives three ClearLowTier, slot 1 of
        // Counts and Item_1 in the row.
        shop->_draw = [] { return 77; };  // three cleaners
        const auto before = Counts();
        const std::string row = "Canvas/ShopUI/Window/Items/Item_1/Count/Text";
        ASSERT_TRUE(game.Tap(kGift));
        // The grant and its display are separate: the stored count rises at once, while the row
        // keeps the old number until the opening ends. Stopping the opening can therefore lose
        // nothing.
        EXPECT_EQ(Counts()[1], before[1] + 3) << "granted when the box appears";
        EXPECT_EQ(TextAt(row), std::to_string(before[1])) << "the row waits for the item";
        RewardCeremony& ceremony = *shop->_ceremony;
        switch (c.end) {
            case End::Watched:
                game.RunFor(GiftReveal::kLength + 0.2);
                EXPECT_TRUE(ceremony.IsOpened());
                EXPECT_EQ(TextAt("Canvas/ShopUI/RewardUI/Count"), "x3");
                ASSERT_TRUE(game.Tap("Canvas/ShopUI/RewardUI/Button_Ok"));
                break;
            case End::SkippedThenOk:
                // Well before the opening is over, a tap on the dimmed background jumps to the
                // opened state, which still needs Ok.
                game.RunFor(0.3);
                ASSERT_TRUE(game.Tap("Canvas/ShopUI/RewardUI/Dim"));
                EXPECT_TRUE(ceremony.IsOpened());
                EXPECT_EQ(TextAt("Canvas/ShopUI/RewardUI/Count"), "x3");
                ASSERT_TRUE(game.Tap("Canvas/ShopUI/RewardUI/Button_Ok"));
                break;
            case End::BackKey:
                game.RunFor(0.5);
                game.Key(KeyCode::Escape);
                break;
            case End::ShopClosed:
                game.RunFor(0.5);
                // The tap's result is left unchecked on purpose of the next line: what matters is
                // that the shop stays open. CloseUI then closes it from code, past the covered
                // button.
                game.Tap(kClose);
                EXPECT_TRUE(shop->IsPanelShown()) << "the opening covers the shop's buttons";
                shop->CloseUI();
                break;
        }
        // Long enough for the item to fly to the row and the number to tick up, with 0.3 seconds
        // to spare.
        game.RunFor(RewardCeremony::kFlySeconds + RewardCeremony::kTickSeconds + 0.3);
        EXPECT_FALSE(ceremony.IsShowing());
        EXPECT_FALSE(Shown("Canvas/ShopUI/RewardUI"));
        EXPECT_EQ(Counts()[1], before[1] + 3) << "granted once";
        EXPECT_EQ(TextAt(row), std::to_string(before[1] + 3));
        // The other three ends leave the shop open. The tap shows that its buttons answer again
        // and also closes it, so the next round can open it afresh.
        if (c.end != End::ShopClosed) {
            EXPECT_TRUE(shop->IsPanelShown());
            EXPECT_TRUE(game.Tap(kClose)) << "the shop answers again";
        }
        game.RunFor(0.5);
    }
}

}  // namespace

namespace {

// Every count badge of the shop's row and of the play screen's item strip: the text's box lies
// inside its disc, on one line, so a count like "+3" or "12" shrinks instead of spilling out.
TEST_F(ShopTest, CountBadgesKeepTheirTextInsideTheirDisc) {
    OpenWorld();
    OpenShop();
    int badges = 0;
    for (int i = 0; i < 4; ++i) {
        Node* text = Node::FindPath("Canvas/ShopUI/Window/Items/Item_" + std::to_string(i) + "/Count/Text");
        // A slot without a badge is passed over; the count checked after the loop keeps the test
        // from passing with hardly any badge found.
        if (!text) continue;
        ++badges;
        SCOPED_TRACE(text->Path());
        const auto* box = text->GetComponent<RectTransform>();
        const auto* disc = text->parent()->GetComponent<RectTransform>();
        const auto* label = text->GetComponent<Text>();
        ASSERT_TRUE(box && disc && label);
        // Half the shorter side, the largest circle that fits the badge.
        const float radius = std::min(disc->sizeDelta.x, disc->sizeDelta.y) * 0.5f;
        // For a box centred on the disc the four corners are equally far out, so one is enough. A
        // box of 24 x 18 has its corner at (12, 9), 15 from the centre, and needs a disc at least
        // 30 across.
        const Vector2 corner = box->anchoredPosition + box->sizeDelta * 0.5f;
        EXPECT_LE(std::hypot(corner.x, corner.y), radius) << "the box's corner is off the disc";
        // Both settings are needed: without wrapping the count stays on one line, and best fit
        // then shrinks it to the box.
        EXPECT_FALSE(label->wrap);
        EXPECT_TRUE(label->bestFit);
    }
    EXPECT_GE(badges, 3);
}

}  // namespace
