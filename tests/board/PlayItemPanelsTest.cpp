// The item panels of a game: the start-boost offer, the wand on high buildings, the received items.
#include <SDL2/SDL.h>

#include "board/BuildingSpriteList.h"
#include "board/ItemCountUIController.h"
#include "board/MagicStickUIController.h"
#include "board/PlayTestKit.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/ShopUIController.h"

namespace {

constexpr const char* kOffer = "Canvas/Panels/StartItemUI";

// The tiers come back in ascending order, so a test can compare them with a fixed list although
// new blocks may land on different tiles and be lent in a different order.
std::vector<int> Tiers(PlayBoardController& board) {
    std::vector<int> tiers;
    for (BlockController* block : board.GetLendBlockList()) tiers.push_back(block->GetTier());
    std::sort(tiers.begin(), tiers.end());
    return tiers;
}

TEST(PlayItemPanels, StartBoostOfferShowsTheHighestBuildingBelowTheLandmarkAndAddsIt) {
    // France: landmark 10. Found the landmark: the offer is the building one below it.
    PlayFixture play({.country = Enums::Country::France,
                      .clear = Enums::Country::France,
                      .foundTier = 10,
                      .continuous = false});
    // Two frames are enough for the offer to appear. WaitForBoard comes after the tap further
    // down, because the board does not start until the offer has been answered.
    play.game.Step(2);
    ASSERT_TRUE(play.Shown(kOffer));
    auto& offer = *StartItemUIController::_instance.Get();
    // Picture takes the country's index and a building index that counts from 0, so tier 9 in
    // France is (1, 8): landmark 10, less one for the offer, less one for the index.
    EXPECT_EQ(offer._buildingImage->sprite, BuildingSpriteList::Picture(1, 8));
    EXPECT_FALSE(offer._buildingImage->sprite->empty());
    EXPECT_NE(offer._scriptText->text.find("9"), std::string::npos) << offer._scriptText->text;
    EXPECT_EQ(offer._usedItemCountText->text, "x 1");
    EXPECT_EQ(offer._itemCountText->text.find("*"), std::string::npos);
    EXPECT_TRUE(play.game.Tap("Canvas/Panels/StartItemUI/Window/Button_Use"));
    ASSERT_TRUE(play.WaitForBoard());
    // The boosted block comes on top of the two tier 1 blocks of a normal start and replaces
    // neither of them.
    EXPECT_EQ(Tiers(play.board()), (std::vector<int>{1, 1, 9}));
    EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::StartBoost), 2);
}

TEST(PlayItemPanels, StartBoostAtFoundTierOneAddsATierOneBlock) {
    // The scene start never offers the boost at found tier 1; the offer itself still handles it.
    PlayFixture play({.country = Enums::Country::Egypt,
                      .clear = Enums::Country::France,
                      .foundTier = 1,
                      .continuous = false});
    ASSERT_TRUE(play.WaitForBoard());
    EXPECT_FALSE(play.Shown(kOffer));
    GameData::ClearPrevData();
    // The panel is opened by hand over a board that is already running with its two starting
    // blocks. That is why using the boost ends with three blocks.
    StartItemUIController::_instance->SetOnUI();
    play.game.Step();
    // One below the found tier would be tier 0, which has no picture. The offer stays at tier 1,
    // which is index 0 in Egypt's list.
    EXPECT_EQ(StartItemUIController::_instance->_buildingImage->sprite, BuildingSpriteList::Picture(2, 0));
    EXPECT_TRUE(play.game.Tap("Canvas/Panels/StartItemUI/Window/Button_Use"));
    play.game.RunFor(1.7);
    EXPECT_EQ(Tiers(play.board()), (std::vector<int>{1, 1, 1}));
}

TEST(PlayItemPanels, DecliningTheStartBoostStartsANormalGame) {
    // Each pass builds its own fixture, so both ways of declining start from the same data and the
    // same item count.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        PlayFixture play({.foundTier = 6, .continuous = false});
        play.game.Step(2);
        ASSERT_TRUE(play.Shown(kOffer));
        if (byBackKey)
            play.game.Key(KeyCode::Escape);
        else
            EXPECT_TRUE(play.game.Tap("Canvas/Panels/StartItemUI/Window/Button_Close"));
        ASSERT_TRUE(play.WaitForBoard());
        EXPECT_EQ(Tiers(play.board()), (std::vector<int>{1, 1}));
        // Declining costs nothing: the count stays at 3, whereas using the offer in the first test
        // leaves 2.
        EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::StartBoost), 3);
    }
}

TEST(PlayItemPanels, WandOnATierTwelveBuildingCostsSevenAndOpensTheShopWithSix) {
    // Japan: landmark 14, so tier 12 may still be raised.
    PlayFixture play({.country = Enums::Country::Japan,
                      .clear = Enums::Country::China,
                      .foundTier = 13,
                      .savedBoard = Rows{". . . .", ". . . .", ". . . .", ". 12 . 1"},
                      .tierUpItems = 6});
    ASSERT_TRUE(play.WaitForBoard());
    EXPECT_TRUE(play.game.Tap("Canvas/PlaySceneUI/BottomUI/ItemStrip/Button_MagicStick"));
    play.game.RunFor(0.6);
    // The strip button only arms the wand. The building is chosen by the next tap on a tile, and
    // at this tier that tap opens a panel instead of raising the block.
    EXPECT_TRUE(play.session()._isEvolveMode);
    play.TapTile(1, 0);
    play.game.RunFor(0.3);
    ASSERT_TRUE(play.Shown("Canvas/Panels/MagicStickUI_Popup"));
    auto& panel = *MagicStickUIController::_instance.Get();
    EXPECT_EQ(panel._useCount, 7);
    EXPECT_EQ(panel._usedItemCount->text, "x7");
    // Before and after, again with indices from 0: 11 is the tier 12 building as it stands, 12 is
    // the tier 13 building it would become.
    EXPECT_EQ(panel._prevImage->sprite, BuildingSpriteList::Picture(5, 11));
    EXPECT_EQ(panel._tierUpImage->sprite, BuildingSpriteList::Picture(5, 12));
    EXPECT_TRUE(play.game.Tap("Canvas/Panels/MagicStickUI_Popup/Window/Button_Use"));
    ShopUIController* shop = ShopUIController::_instance.Get();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsPanelShown());
    // The shop opens on the wand's own item here. An item button pressed with nothing in stock
    // opens it with type InGame instead.
    EXPECT_EQ(shop->type(), Enums::ShopType::TierUp);
    EXPECT_FALSE(play.Visible("Canvas/Panels/MagicStickUI_Popup"));
    // Closing the shop gives the panel back, still over the blur.
    play.game.RunFor(0.5);
    EXPECT_TRUE(play.game.Tap("Canvas/Panels/ShopUI/Window/Button_Close"));
    play.game.RunFor(0.3);
    EXPECT_TRUE(play.Shown("Canvas/Panels/MagicStickUI_Popup"));
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::main()->node().GetComponent<Blur>()->enabled());
    // The refused use must leave the building as it was: the tier may rise only once the full
    // price can be paid.
    EXPECT_EQ(play.board().GetTile(1, 0)->GetBlock()->GetTier(), 12);

    // 6 + 1 = 7, exactly the price, so the second try succeeds and the count checked below ends at
    // 0.
    GameData::GetItem(Enums::ItemType::TierUp, 1);
    play.game.RunFor(0.3);
    EXPECT_TRUE(play.game.Tap("Canvas/Panels/MagicStickUI_Popup/Window/Button_Use"));
    play.game.RunFor(0.8);
    EXPECT_EQ(play.board().GetTile(1, 0)->GetBlock()->GetTier(), 13);
    // GetTier is the tier the game reckons with and GetShownTier the one on display. Both are
    // checked once the raise has had time to play, so a block that kept its old look would fail
    // here.
    EXPECT_EQ(play.board().GetTile(1, 0)->GetBlock()->GetShownTier(), 13);
    EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::TierUp), 0);
    // Both wand flags have to drop and input has to come back. A flag left set would make the next
    // tap on the board count as another use of the wand.
    EXPECT_FALSE(play.session()._isEvolveMode);
    EXPECT_FALSE(play.session()._isMagicStickMode);
    EXPECT_TRUE(play.session().IsInputEnable());
    const auto* event = play.game.services().analytics.Last("UseMagicWand");
    ASSERT_NE(event, nullptr);
    // The event carries the tier after the raise. std::get throws if the value was logged with
    // another type, so the stored type is checked along with the number.
    EXPECT_EQ(std::get<std::int64_t>(*event->Find("Building_Index")), 13);
}

TEST(PlayItemPanels, WandOnALowBuildingIsAppliedAtOnceForOneItem) {
    PlayFixture play({.foundTier = 6, .savedBoard = Rows{". . . .", ". . . .", ". . . .", "4 . . 6"}});
    ASSERT_TRUE(play.WaitForBoard());
    EXPECT_TRUE(play.game.Tap("Canvas/PlaySceneUI/BottomUI/ItemStrip/Button_MagicStick"));
    play.game.RunFor(0.6);
    play.TapTile(3, 0);  // tier 6 is the found tier: may not be raised
    EXPECT_EQ(play.board().GetTile(3, 0)->GetBlock()->GetTier(), 6);
    // A refused tap does not use up the wand: the mode stays on, and the next tap can pick another
    // building without pressing the button again.
    EXPECT_TRUE(play.session()._isEvolveMode);
    play.TapTile(0, 0);
    play.game.RunFor(0.7);
    EXPECT_EQ(play.board().GetTile(0, 0)->GetBlock()->GetTier(), 5);
    // One item pays for a low building, 3 - 1 = 2, and it is taken without a confirmation panel.
    EXPECT_EQ(GameData::GetItemCount(Enums::ItemType::TierUp), 2);
    EXPECT_FALSE(play.Shown("Canvas/Panels/MagicStickUI_Popup"));
    EXPECT_EQ(play.screen()._itemCountText[2]->text, "2");
}

TEST(PlayItemPanels, ReceivedItemsAreCentredInARow) {
    PlayFixture play({.savedBoard = Rows{". . . .", ". . . .", ". . . .", "1 . . ."}});
    ASSERT_TRUE(play.WaitForBoard());
    auto& panel = *ItemCountUIController::_instance.Get();
    // Item objects are stored by the numeric value of their type, so the cast finds the slot
    // whatever order the items are passed in.
    auto x = [&](Enums::ItemType type) {
        return panel._itemObj[static_cast<size_t>(type)]->GetComponent<RectTransform>()->anchoredPosition.x;
    };
    panel.SetOnUI(
        {{Enums::ItemType::ClearLowTier, 2}, {Enums::ItemType::TierUp, 1}, {Enums::ItemType::StartBoost, 3}});
    // Neighbours are 160 apart and the row is centred on 0. Three items give -160, 0 and 160; the
    // single item further down lands on 0.
    EXPECT_FLOAT_EQ(x(Enums::ItemType::ClearLowTier), -160);
    EXPECT_FLOAT_EQ(x(Enums::ItemType::TierUp), 0);
    EXPECT_FLOAT_EQ(x(Enums::ItemType::StartBoost), 160);
    EXPECT_FALSE(panel._itemObj[0]->activeSelf());
    EXPECT_EQ(panel._itemObj[3]->Find("CountBgImage/Text")->GetComponent<Text>()->text, "+3");
    panel.SetOnUI({{Enums::ItemType::TierUp, 5}});
    EXPECT_FLOAT_EQ(x(Enums::ItemType::TierUp), 0);
    // A second SetOnUI replaces the first list. Slots that are missing from the new list must be
    // switched off, or the old items would stay on show beside the new one.
    EXPECT_FALSE(panel._itemObj[1]->activeSelf());
    play.game.Key(KeyCode::Escape);
    play.game.RunFor(0.4);
    EXPECT_FALSE(panel.node().activeSelf());
}

}  // namespace

namespace {

TEST(BuildingSpriteList, OnePictureCutOutOfItsBackdropPerBuildingRenderedOnce) {
    PlayFixture play({.savedBoard = Rows{". . . .", ". . . .", ". . . .", "1 . . ."}});
    ASSERT_TRUE(play.WaitForBoard());
    const auto& france = BuildingSpriteList::Get(Enums::Country::France);
    ASSERT_EQ(france.size(), 10u);
    for (const SpritePtr& picture : france) {
        // An empty picture has no pixels to read, so this check has to come before the surface is
        // used.
        ASSERT_FALSE(picture->empty());
        SDL_Surface* s = picture->Pixels();
        ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
        auto alpha = [s](int x, int y) {
            // In RGBA32 the bytes lie in memory as R, G, B, A on every platform, so alpha is the
            // fourth. Rows are stepped by pitch, not by width times 4, because SDL may pad them.
            return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
        };
        // Two opposite corners must be fully transparent, which shows that the backdrop was
        // removed and not merely painted over.
        EXPECT_EQ(alpha(0, 0), 0) << picture->path;
        EXPECT_EQ(alpha(s->w - 1, s->h - 1), 0) << picture->path;
        int opaque = 0;
        for (int y = 0; y < s->h; y += 4)
            for (int x = 0; x < s->w; x += 4) opaque += alpha(x, y) == 255;
        // The building fills a good part of its picture.
        EXPECT_GT(opaque, s->w * s->h / 16 / 10) << picture->path;
    }
    // The addresses are compared, not the contents: a second call must hand back the same list
    // instead of rendering the pictures again.
    EXPECT_EQ(&BuildingSpriteList::Get(Enums::Country::France), &france);
    EXPECT_EQ(BuildingSpriteList::Picture(1, 3), france[3]);
    // An index past the last building, or a country that does not exist, gives an empty picture
    // and not a null pointer, so callers can test it with empty().
    EXPECT_TRUE(BuildingSpriteList::Picture(1, 10)->empty());
    EXPECT_TRUE(BuildingSpriteList::Picture(9, 0)->empty());
    const auto landmarks = BuildingSpriteList::Landmarks();
    ASSERT_EQ(landmarks.size(), 8u);
    // Landmarks are indexed by country, and a country's landmark is the last picture in its list.
    EXPECT_EQ(landmarks[1], france[9]);
}

}  // namespace
