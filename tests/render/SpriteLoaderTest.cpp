#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/SpriteLoader.h"

// Sprites from a scratch resource root in front of the game's own.
class SpriteLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _saved = Resources::Roots();
        // One folder per test: ctest runs them in parallel processes.
        _root =
            std::filesystem::temp_directory_path() /
            (std::string("rovaro_sprite_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_root / "Sprites");
        auto roots = _saved;
        roots.insert(roots.begin(), _root);
        Resources::SetRoots(roots);
        SpriteLoader::ClearCache();
        Debug::SetCapture(true);
        Debug::ClearCaptured();
    }
    void TearDown() override {
        Debug::SetCapture(false);
        Resources::SetRoots(_saved);
        SpriteLoader::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_root / "Sprites" / name, std::ios::binary) << text;
    }

    std::filesystem::path _root;
    std::vector<std::filesystem::path> _saved;
};

TEST_F(SpriteLoaderTest, SvgRasterisesAtTheAskedSizeKeepingTheAspect) {
    Write(
        "Wide.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100" data-slice="10 20 30 40">)"
        R"(<rect width="200" height="100" fill="#FF0000"/></svg>)");
    SpritePtr native = LoadSprite("Sprites/Wide");
    EXPECT_EQ(native->width, 200);
    EXPECT_EQ(native->height, 100);
    EXPECT_EQ(native->border, Vector4(10, 20, 30, 40));
    SpritePtr half = LoadSprite("Sprites/Wide", 100);
    EXPECT_EQ(half->width, 100);
    EXPECT_EQ(half->height, 50);
    EXPECT_EQ(half->border, Vector4(5, 10, 15, 20));   // the slice follows the raster size
    EXPECT_EQ(LoadSprite("Sprites/Wide", 100), half);  // cached per size
    EXPECT_TRUE(Debug::Captured().empty());
}

TEST_F(SpriteLoaderTest, PngKeepsItsPixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, (_root / "Sprites" / "Dot.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    SpritePtr dot = LoadSprite("Sprites/Dot", 64, 64);
    ASSERT_FALSE(dot->empty());
    EXPECT_EQ(dot->width, 3);
    EXPECT_FALSE(dot->vector);
    auto* px = static_cast<uint8_t*>(dot->surface->pixels);
    EXPECT_EQ(px[2], 255);
}

TEST_F(SpriteLoaderTest, BrokenFilesGiveAnEmptySpriteAndOneLine) {
    Write("Broken.svg", "<svg this is not a picture");
    Write("Broken2.png", "not a picture at all");  // (a cut-off real PNG leaks inside SDL_image 2.6)
    SpritePtr a = LoadSprite("Sprites/Broken");
    SpritePtr b = LoadSprite("Sprites/Broken2");
    LoadSprite("Sprites/Broken");
    EXPECT_TRUE(a->empty());
    EXPECT_TRUE(b->empty());
    EXPECT_EQ(a->width, 0);
    EXPECT_EQ(Debug::Captured().size(), 2u);
    // Resource paths stay inside the roots.
    EXPECT_TRUE(LoadSprite("../etc/passwd")->empty());
}
