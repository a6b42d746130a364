// The landmark's close-up in the celebration is rendered at the size it is drawn at in the window,
// so it stays sharp in a small desktop window and on the tall headless screen alike.
#include <gtest/gtest.h>

#include <cmath>

#include "board/BuildingSpriteList.h"
#include "board/PlayTestKit.h"
#include "board/ResultUIController.h"
#include "data/Constants.h"
#include "harness/GameHarness.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/ui/Image.h"

namespace {

TEST(LandmarkCloseUp, ItsPictureHasThePixelsItIsDrawnWith) {
    GameHarness game(HarnessOptions::Bare());
    // On-screen sizes: a 450 x 800 window, the 750 x 1334 headless screen, a large window.
    for (int slot : {0, 5}) {
        for (int pixels : {216, 360, 720}) {
            SCOPED_TRACE("country " + std::to_string(slot) + " at " + std::to_string(pixels) + " px");
            const SpritePtr picture = BuildingSpriteList::LandmarkCloseUp(slot, pixels);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->width, pixels);
            EXPECT_EQ(picture->height, pixels);
        }
    }
    // A slot outside the journey gets an empty picture, not a crash.
    EXPECT_TRUE(BuildingSpriteList::LandmarkCloseUp(Constants::COUNTRY_COUNT, 360)->empty());
}

// The celebration's picture has the pixels of its size on screen through every scale above it: at
// once while the panel pops in (the size it comes to rest at), and again when a box above it
// settles at another scale.
TEST(LandmarkCloseUp, TheCelebrationDrawsItAtItsWorldSizeOnScreen) {
    PlayFixture play({.country = Enums::Country::France, .foundTier = 10});
    ASSERT_TRUE(play.WaitForBoard());
    ResultUIController& result = *ResultUIController::_instance.Get();
    result.SetFindLastBuilding();
    const SpritePtr first = result._foundBuildingImage->sprite;
    ASSERT_TRUE(first && !first->empty());
    play.game.RunFor(1.0);
    const float atRest = result.CloseUpPixels();
    EXPECT_NEAR(first->width, atRest, 1.0f) << "drawn for its size at rest, not mid pop-in";
    EXPECT_EQ(result._foundBuildingImage->sprite, first) << "not drawn again once the panel settled";

    // A box above the picture at another scale: the close-up follows its size on screen.
    Node& layout = *result._foundLastBuildingObject;
    layout.transform.SetLocalScale(Vector3(0.6f));
    play.game.RunFor(0.2);
    const float smaller = result.CloseUpPixels();
    ASSERT_NEAR(smaller, atRest * 0.6f, 1.0f);
    EXPECT_NEAR(result._foundBuildingImage->sprite->width, smaller, 1.0f);
    EXPECT_EQ(result._foundBuildingImage->sprite->width, result._foundBuildingImage->sprite->height);
}

}  // namespace
