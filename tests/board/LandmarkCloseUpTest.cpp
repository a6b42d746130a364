// The landmark's close-up in the celebration is rendered at the size it is drawn at in the window,
// so it stays sharp in a small desktop window and on the tall headless screen alike.
#include <gtest/gtest.h>

#include "board/BuildingSpriteList.h"
#include "data/Constants.h"
#include "harness/GameHarness.h"
#include "platform/Sprite.h"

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

}  // namespace
