#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <vector>

#include "harness/TempFolder.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/SpriteLoader.h"

// Sprites from a scratch resource root in front of the game's own.
class SpriteLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _saved = Resources::Roots();
        std::filesystem::create_directories(_root / "Sprites");
        auto roots = _saved;
        roots.insert(roots.begin(), _root.path());
        Resources::SetRoots(roots);
        SpriteLoader::ClearCache();
        Debug::SetCapture(true);
        Debug::ClearCaptured();
    }
    void TearDown() override {
        Debug::SetCapture(false);
        Resources::SetRoots(_saved);
        SpriteLoader::ClearCache();
    }
    void Write(const std::string& name, const std::string& text) {
        _root.Write(std::filesystem::path("Sprites") / name, text);
    }

    TempFolder _root{"rovaro-sprite"};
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
    auto* px = static_cast<uint8_t*>(dot->Pixels()->pixels);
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

// Drawings the SVG fuzzer found: each is refused, or rasterised at exactly the size told before.
TEST_F(SpriteLoaderTest, TheRasteriserSeesTheSizeTheGameSees) {
    struct Case {
        const char* what;
        const char* svg;
        int width, height;  // 0: refused
    } cases[] = {
        {"a '>' inside a value hides the viewBox from a parser that ignores quotes",
         R"(<svg xmlns="http>//g" viewBox="0 0 40 40"><circle cx="20" cy="22" r="15555" fill="#fff"/></svg>)", 40, 40},
        {"a tag inside CDATA", R"(<svg width="40" height="30"><desc><![CDATA[<svg width="99999" height="99999">]]></desc></svg>)", 40, 30},
        {"a leading space before a side", R"(<svg width="180" height=" 64" viewBox="0 0 4 5555555;5"/>)", 180, 64},
        {"a second drawing after the first", R"(<svg viewBox="0 0 120 120"/><svg width="7677113" height="9"/>)", 0, 0},
        {"a drawing inside the drawing", R"(<svg width="40" height="40"><g><svg width="900000" height="900000"/></g></svg>)", 0, 0},
        {"a coordinate no art needs", R"(<svg width="40" height="40"><circle cx="20" cy="20" r="1e30" fill="#fff"/></svg>)", 0, 0},
        {"a coordinate past a float", R"(<svg width="40" height="40"><rect width="40" height="4e39"/></svg>)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteLoader::ClearCache();
        Debug::ClearCaptured();
        Write("Fuzzed.svg", c.svg);
        SpritePtr s = LoadSprite("Sprites/Fuzzed");
        if (c.width == 0) {
            EXPECT_TRUE(s->empty());
            EXPECT_EQ(Debug::Captured().size(), 1u);
            continue;
        }
        EXPECT_EQ(s->width, c.width);
        EXPECT_EQ(s->height, c.height);
        SDL_Surface* px = s->Pixels();
        ASSERT_NE(px, nullptr);
        EXPECT_EQ(px->w, c.width);
        EXPECT_EQ(px->h, c.height);
    }
}

namespace {
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}
}  // namespace

TEST_F(SpriteLoaderTest, DrawingsAreRasterisedWhenFirstAskedAndKeptOnDisk) {
    const auto disk = _root / "cache";
    SpriteLoader::SetDiskCacheFolder(disk);
    Write("Dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">)"
                     R"(<circle cx="20" cy="15" r="12" fill="#3366CC"/></svg>)");
    SpritePtr dot = LoadSprite("Sprites/Dot", 77);
    // Known before a single pixel is made.
    EXPECT_FALSE(dot->empty());
    EXPECT_EQ(dot->width, 77);
    EXPECT_EQ(dot->height, 58);
    EXPECT_FALSE(std::filesystem::exists(disk));
    SDL_Surface* drawn = dot->Pixels();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->w, 77);
    EXPECT_EQ(drawn->h, 58);
    std::vector<std::filesystem::path> entries;
    for (const auto& e : std::filesystem::directory_iterator(disk)) entries.push_back(e.path());
    ASSERT_EQ(entries.size(), 1u);  // one entry, no temporary left behind

    // A later run reads the same pixels back.
    SpriteLoader::ClearCache();
    SpritePtr again = LoadSprite("Sprites/Dot", 77);
    ASSERT_NE(again, dot);
    EXPECT_TRUE(SamePixels(again->Pixels(), drawn));

    // A cut-off entry (a run killed mid-write by an older build) and a garbled one are both
    // drawn afresh and replaced.
    const auto size = std::filesystem::file_size(entries[0]);
    for (int damage = 0; damage < 2; ++damage) {
        if (damage == 0) {
            std::filesystem::resize_file(entries[0], size / 2);
        } else {
            std::ofstream(entries[0], std::ios::binary | std::ios::trunc) << "RVPX garbage";
        }
        SpriteLoader::ClearCache();
        SpritePtr fresh = LoadSprite("Sprites/Dot", 77);
        EXPECT_TRUE(SamePixels(fresh->Pixels(), drawn)) << damage;
        EXPECT_EQ(std::filesystem::file_size(entries[0]), size) << damage;
        EXPECT_TRUE(Debug::HasCaptured("picture cache: " + entries[0].string() +
                                       " is damaged; the picture is drawn again"))
            << damage;
        Debug::ClearCaptured();
    }

    // Another size, or other content under the same name, is another entry.
    SpriteLoader::ClearCache();
    LoadSprite("Sprites/Dot", 20)->Pixels();
    Write("Dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">)"
                     R"(<circle cx="20" cy="15" r="12" fill="#CC3366"/></svg>)");
    SpriteLoader::ClearCache();
    SpritePtr red = LoadSprite("Sprites/Dot", 77);
    EXPECT_FALSE(SamePixels(red->Pixels(), drawn));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk), std::filesystem::directory_iterator()), 3);
    EXPECT_TRUE(Debug::Captured().empty());
    SpriteLoader::SetDiskCacheFolder({});
}

// Once a texture holds a picture, its pixels leave the heap; asked for again, they are the same.
TEST_F(SpriteLoaderTest, DroppedPixelsComeBackTheSameAndARunTimePictureKeepsItsOwn) {
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_RGBA32);
    for (int i = 0; i < 5 * 4; ++i) static_cast<uint32_t*>(png->pixels)[i] = 0x01020304u * static_cast<uint32_t>(i + 1);
    ASSERT_EQ(IMG_SavePNG(png, (_root / "Sprites" / "Grid.png").string().c_str()), 0);
    Write("Ring.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">)"
                      R"(<circle cx="20" cy="15" r="12" fill="none" stroke="#3366CC" stroke-width="3"/></svg>)");
    for (const char* path : {"Sprites/Grid", "Sprites/Ring"}) {
        SCOPED_TRACE(path);
        SpritePtr sprite = LoadSprite(path, 33);
        SDL_Surface* first = sprite->Pixels();
        ASSERT_NE(first, nullptr);
        SDL_Surface* kept = SDL_DuplicateSurface(first);
        const Vector4 border = sprite->border;
        EXPECT_TRUE(sprite->DropPixels());
        EXPECT_EQ(sprite->surface, nullptr);
        EXPECT_FALSE(sprite->empty());
        EXPECT_TRUE(SamePixels(sprite->Pixels(), kept));
        EXPECT_EQ(sprite->border, border);
        SDL_FreeSurface(kept);
    }
    SpritePtr made = SpriteLoader::FromSurface(png, "capture");
    EXPECT_FALSE(made->DropPixels());
    EXPECT_NE(made->Pixels(), nullptr);

    // A picture file gone since it was read: nothing drawn, one line.
    SpritePtr grid = LoadSprite("Sprites/Grid");
    ASSERT_TRUE(grid->DropPixels());
    std::filesystem::remove(_root / "Sprites" / "Grid.png");
    Debug::ClearCaptured();
    EXPECT_EQ(grid->Pixels(), nullptr);
    EXPECT_TRUE(grid->empty());
    EXPECT_EQ(Debug::Captured().size(), 2u);  // the read, and what it means
}

// The size told before rasterising must be the size the rasteriser makes, for every drawing the
// game ships and at the sizes screens ask for.
TEST_F(SpriteLoaderTest, EveryShippedDrawingHasItsSizeKnownBeforeRasterising) {
    int checked = 0;
    for (const auto& root : _saved) {
        if (!std::filesystem::is_directory(root)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
            if (e.path().extension() != ".svg") continue;
            auto rel = std::filesystem::relative(e.path(), root).replace_extension().generic_string();
            for (auto [w, h] : {std::pair{97, 0}, std::pair{0, 61}, std::pair{130, 45}}) {
                SpritePtr s = LoadSprite(rel, w, h);
                const int tw = s->width, th = s->height;
                SDL_Surface* px = s->Pixels();
                ASSERT_NE(px, nullptr) << rel;
                EXPECT_EQ(px->w, tw) << rel << " at " << w << "x" << h;
                EXPECT_EQ(px->h, th) << rel << " at " << w << "x" << h;
                ++checked;
            }
            SpriteLoader::ClearCache();
        }
    }
    EXPECT_GT(checked, 100);
}
