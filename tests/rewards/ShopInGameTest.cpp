// The shop over the play screen: what each opener hides and gets back, and whether the blur stays
// for the panel underneath.
#include <gtest/gtest.h>

#include "board/PlayTestKit.h"
#include "platform/Blur.h"
#include "rewards/ShopUIController.h"

namespace {

const char* const kClose = "Canvas/Panels/ShopUI/Window/Button_Close";

// A missing camera or a camera without Blur counts as not blurred, so the tests that expect a blur
// fail instead of crashing.
bool SceneBlurred() {
    Camera* camera = Camera::main();
    Blur* blur = camera ? camera->node().GetComponent<Blur>() : nullptr;
    return blur && blur->enabled();
}

TEST(ShopInGame, ClosingOntoTheStartBoostOfferKeepsTheBlur) {
    // With no start boost in stock, the offer's Use button leads to the shop instead of spending
    // one.
    PlayFixture play({.foundTier = 6, .startBoostItems = 0, .continuous = false});
    play.game.Step(2);
    ASSERT_TRUE(play.Shown("Canvas/Panels/StartItemUI"));
    ASSERT_TRUE(play.game.Tap("Canvas/Panels/StartItemUI/Window/Button_Use"));
    ShopUIController* shop = ShopUIController::_instance.Get();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->type(), Enums::ShopType::StartBoost);
    EXPECT_FALSE(play.Visible("Canvas/Panels/StartItemUI"));
    play.game.RunFor(0.5);
    ASSERT_TRUE(play.game.Tap(kClose));
    play.game.RunFor(0.5);
    EXPECT_FALSE(shop->IsPanelShown());
    EXPECT_TRUE(play.Shown("Canvas/Panels/StartItemUI"));
    // The offer is on screen again and needs the blur, so the closing shop must not switch it off.
    EXPECT_TRUE(SceneBlurred());
}

TEST(ShopInGame, ThePlayScreensShopButtonHidesTheScreenUntilTheShopCloses) {
    PlayFixture play;
    ASSERT_TRUE(play.WaitForBoard());
    ASSERT_TRUE(play.game.Tap("Canvas/PlaySceneUI/TopUI/Row/Button_Shop"));
    EXPECT_TRUE(play.game.LogHas("SetOnOffMainUI : False"));
    ShopUIController* shop = ShopUIController::_instance.Get();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->type(), Enums::ShopType::InGame);
    play.game.RunFor(0.5);
    EXPECT_TRUE(SceneBlurred());
    play.game.Key(KeyCode::Escape);
    play.game.RunFor(0.8);
    EXPECT_FALSE(shop->IsPanelShown());
    // Here only the play screen lies underneath, so the blur goes with the shop.
    EXPECT_FALSE(SceneBlurred());
    // The strips hidden by the shop button must be asked back by the close, or the player would be
    // left without them.
    EXPECT_TRUE(play.game.LogHas("SetOnOffMainUI : True"));
}

}  // namespace
