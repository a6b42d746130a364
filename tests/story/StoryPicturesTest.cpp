#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness/GameHarness.h"
#include "platform/Debug.h"
#include "platform/SpriteLoader.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

// The scene pictures, bubbles, book, balloon and the lesson's hand and guides are loaded by their
// prefabs by path; each must load at the size its layout was drawn for.
TEST(StoryPictures, EveryFileLoadsAtItsDrawnSize) {
    GameHarness game;
    Debug::ClearCaptured();
    const struct {
        const char* path;
        int width, height;
    } cases[] = {
        {"Sprites/Story/CutScene_Opening1", 750, 1334}, {"Sprites/Story/CutScene_Opening2", 750, 1334},
        {"Sprites/Story/CutScene_Opening3", 750, 1334}, {"Sprites/Story/CutScene_Desert", 750, 1334},
        {"Sprites/Story/CutScene_Ending", 750, 1334},   {"Sprites/Story/CutScene_BalloonFlight", 750, 1334},
        {"Sprites/Story/Talk_Attic", 750, 1334},
        {"Sprites/Story/WhaleBalloon", 400, 460},       {"Sprites/Story/Book_Closed", 360, 300},
        {"Sprites/Story/Book_Open", 440, 300},          {"Sprites/Story/Bubble_Agnes", 660, 300},
        {"Sprites/Story/Bubble_Albert", 660, 300},      {"Sprites/Tutorial/Hand", 220, 260},
        {"Sprites/Tutorial/Hand_Point", 220, 220},      {"Sprites/Tutorial/Guide_Building", 200, 240},
        {"Sprites/Tutorial/Guide_Touch", 200, 200},     {"Sprites/Tutorial/Highlight", 240, 240},
    };
    for (const auto& c : cases) {
        SpritePtr sprite = LoadSprite(c.path);
        ASSERT_TRUE(sprite) << c.path;
        EXPECT_FALSE(sprite->empty()) << c.path;
        EXPECT_EQ(sprite->width, c.width) << c.path;
        EXPECT_EQ(sprite->height, c.height) << c.path;
    }
    // Nothing in the folders is left out of the table above.
    int files = 0;
    for (const char* folder : {"Sprites/Story", "Sprites/Tutorial"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(ROVARO_SOURCE_ASSETS_DIR) / folder)) {
            if (entry.path().extension() == ".svg") ++files;
        }
    }
    EXPECT_EQ(files, static_cast<int>(std::size(cases)));
    EXPECT_TRUE(Debug::Captured().empty()) << Debug::Captured().front().text;
}
