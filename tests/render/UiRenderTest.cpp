#include <SDL_image.h>

#include <functional>

#include "RenderFixture.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/Debug.h"
#include "platform/SpriteLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using UiRender = RenderFixture;

TEST_F(UiRender, ImageAtAnchoredPositionCoversExpectedPixels) {
    Node& canvas = MakeCanvas();
    // 0.5 pixels a unit: (100, 200) + (200 x 100) units is x 50..150, y 100..150 in pixels.
    Box(canvas, {100, 200}, {200, 100}, Color(1, 0, 0, 1));
    Texture2D f = Frame();
    EXPECT_EQ(f.GetPixel(51, 101), (Rgb{255, 0, 0}));
    EXPECT_EQ(f.GetPixel(148, 148), (Rgb{255, 0, 0}));
    EXPECT_EQ(f.GetPixel(48, 120), kBackdrop);
    EXPECT_EQ(f.GetPixel(152, 120), kBackdrop);
    EXPECT_EQ(f.GetPixel(100, 98), kBackdrop);
    EXPECT_EQ(f.GetPixel(100, 152), kBackdrop);
}

TEST_F(UiRender, CanvasGroupAlphaMultipliesDownAndZeroHidesTheSubtree) {
    Node& canvas = MakeCanvas();
    Image& hiddenParent = Box(canvas, {0, 0}, {400, 400}, Color(0, 0, 1, 1), "Hidden");
    hiddenParent.node().AddComponent<CanvasGroup>().alpha = 0;
    Box(hiddenParent.node(), {20, 20}, {100, 100}, Color(1, 0, 0, 1), "Child");

    Image& half = Box(canvas, {0, 600}, {400, 400}, Color(0, 0, 0, 1), "Half");
    half.node().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& quarter = Box(half.node(), {200, 0}, {200, 400}, Color(0, 0, 0, 1), "Quarter");
    quarter.node().AddComponent<CanvasGroup>().alpha = 0.5f;
    half.color.a = 0;  // only the child draws: 0.5 x 0.5 of black over the backdrop

    Texture2D f = Frame();
    EXPECT_EQ(f.GetPixel(30, 30), kBackdrop);    // the hidden group's child
    EXPECT_EQ(f.GetPixel(150, 150), kBackdrop);  // the hidden group itself
    Rgb q = f.GetPixel(150, 400);
    EXPECT_TRUE(Near(q, {0xB9, 0xB0, 0xA6}, 4)) << q;  // 75 % of the backdrop
    EXPECT_EQ(f.GetPixel(50, 400), kBackdrop);
}

TEST_F(UiRender, RectMaskClipsItsSubtreeOnly) {
    Node& canvas = MakeCanvas();
    Image& viewport = Box(canvas, {100, 100}, {200, 200}, Color(0, 0, 0, 0), "Viewport");
    viewport.node().AddComponent<RectMask>();
    Box(viewport.node(), {-100, 0}, {400, 100}, Color(0, 1, 0, 1), "Row");  // wider than the mask
    Box(canvas, {0, 400}, {400, 40}, Color(0, 0, 1, 1), "After");           // a later sibling: not clipped
    Texture2D f = Frame();
    EXPECT_EQ(f.GetPixel(75, 70), (Rgb{0, 255, 0}));
    EXPECT_EQ(f.GetPixel(40, 70), kBackdrop);
    EXPECT_EQ(f.GetPixel(170, 70), kBackdrop);
    EXPECT_EQ(f.GetPixel(10, 210), (Rgb{0, 0, 255}));
}

TEST_F(UiRender, ButtonStatesTintTheirGraphic) {
    Node& canvas = MakeCanvas();
    Image& normal = Box(canvas, {0, 0}, {100, 100}, Color::White(), "Normal");
    normal.node().AddComponent<Button>();
    Image& pressed = Box(canvas, {200, 0}, {100, 100}, Color::White(), "Pressed");
    pressed.node().AddComponent<Button>().SetPressed(true);
    Image& disabled = Box(canvas, {400, 0}, {100, 100}, Color::White(), "Disabled");
    auto& b = disabled.node().AddComponent<Button>();
    b.interactable = false;
    b.disabledColor = Color(1, 0, 0, 1);
    Texture2D f = Frame();
    EXPECT_EQ(f.GetPixel(25, 25), (Rgb{255, 255, 255}));
    EXPECT_EQ(f.GetPixel(125, 25), (Rgb{217, 217, 217}));
    EXPECT_EQ(f.GetPixel(225, 25), (Rgb{255, 0, 0}));
}

TEST_F(UiRender, SvgSpriteDrawsTintedAndGreyAndAMissingOneDrawsNothing) {
    Node& canvas = MakeCanvas();
    Image& badge = Box(canvas, {0, 0}, {200, 200}, Color::White(), "Badge");
    badge.sprite = LoadSprite("Sprites/UI/Badge", 96, 96);
    ASSERT_FALSE(badge.sprite->empty());
    EXPECT_EQ(badge.sprite->width, 96);
    Image& grey = Box(canvas, {300, 0}, {200, 200}, Color::White(), "Grey");
    grey.sprite = badge.sprite;
    grey.material = "Material/Grayscale";
    Image& tinted = Box(canvas, {0, 300}, {200, 200}, Color(0, 0, 0, 1), "Tinted");
    tinted.sprite = badge.sprite;

    Debug::SetCapture(true);
    Debug::ClearCaptured();
    Image& missing = Box(canvas, {300, 300}, {200, 200}, Color::White(), "Missing");
    missing.sprite = LoadSprite("Sprites/UI/NoSuchPicture");
    LoadSprite("Sprites/UI/NoSuchPicture");
    EXPECT_EQ(Debug::Captured().size(), 1u);  // one line, however often it is asked for
    Debug::SetCapture(false);

    Texture2D f = Frame();
    Rgb centre = f.GetPixel(50, 50);  // the badge's coral middle
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 150);
    Rgb g = f.GetPixel(200, 50);
    EXPECT_TRUE(g[0] == g[1] && g[1] == g[2]) << g;
    EXPECT_EQ(f.GetPixel(50, 200), (Rgb{0, 0, 0}));  // white ring and coral both tinted black
    EXPECT_EQ(f.GetPixel(200, 200), kBackdrop);
}

TEST_F(UiRender, SlicedPanelKeepsItsCornersAtAnySize) {
    SpritePtr panel = LoadSprite("Sprites/UI/Panel");
    ASSERT_FALSE(panel->empty());
    EXPECT_GT(panel->border.x, 0);  // from the SVG's data-slice
    Node& canvas = MakeCanvas();
    Image& wide = Box(canvas, {0, 0}, {700, 120}, Color::White(), "Wide");
    wide.sprite = panel;
    wide.type = Image::Type::Sliced;
    Texture2D f = Frame();
    // The rounded corner stays transparent; the middle of the long edge is filled.
    EXPECT_EQ(f.GetPixel(1, 58), kBackdrop);
    EXPECT_NE(f.GetPixel(175, 55), kBackdrop);
    EXPECT_NE(f.GetPixel(175, 5), kBackdrop);
}

TEST_F(UiRender, TextDrawsInsideItsRectangleWithItsColour) {
    Node& canvas = MakeCanvas();
    Image& box = Box(canvas, {100, 100}, {400, 200}, Color(0, 0, 0, 0), "Label");
    auto& t = box.node().AddComponent<Text>();
    t.text = "Hello Rovaro";
    t.font = "Fonts/Roboto-Medium";
    t.fontSize = 60;
    t.color = Color(0, 0, 1, 1);
    Texture2D f = Frame();
    int blue = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb p = f.GetPixel(x, y);
            if (p == kBackdrop) continue;
            bool in = x >= 50 && x < 250 && y >= 50 && y < 150;
            if (!in)
                ++outside;
            else if (p[2] > p[0] + 60)
                ++blue;
        }
    }
    EXPECT_GT(blue, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiRender, CaptureOfUiCameraHoldsTheCanvas) {
    Node& canvas = MakeCanvas();
    Box(canvas, {0, 0}, {200, 200}, Color(0, 1, 0, 1));
    Camera& ui = MakeCamera();
    ui.drawsCanvases = true;
    ui.targetTexture = std::make_shared<RenderTexture>(kWidth, kHeight);
    ui.Render();
    Texture2D p = ui.targetTexture->ReadPixels({0, 0, 50, 50});
    EXPECT_EQ(p.GetPixel(10, 10), (Rgb{0, 255, 0}));
}

TEST_F(UiRender, FilledImagesShowTheirShare) {
    Node& canvas = MakeCanvas();
    Image& radial = Box(canvas, {0, 0}, {200, 200}, Color(1, 0, 0, 1), "Radial");
    radial.type = Image::Type::Filled;
    radial.fillMethod = Image::FillMethod::Radial360;
    radial.fillAmount = 0.25f;  // from twelve o'clock to three: the top-right quarter
    Image& bar = Box(canvas, {300, 0}, {400, 100}, Color(0, 0, 1, 1), "Bar");
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.5f;
    Texture2D f = Frame();
    EXPECT_EQ(f.GetPixel(75, 75), (Rgb{255, 0, 0}));
    EXPECT_EQ(f.GetPixel(25, 75), kBackdrop);
    EXPECT_EQ(f.GetPixel(25, 25), kBackdrop);
    EXPECT_EQ(f.GetPixel(75, 25), kBackdrop);
    EXPECT_EQ(f.GetPixel(160, 25), (Rgb{0, 0, 255}));
    EXPECT_EQ(f.GetPixel(260, 25), kBackdrop);
}

TEST_F(UiRender, CanvasKeepsItsAspectOnAWideScreenAndAnchorsReachTheEdges) {
    // 800 x 600: the height decides the scale (0.45 pixels a unit), the canvas grows sideways.
    auto wide = RenderDevice::CreateSoftware(800, 600);
    Screen::SetSize(800, 600);
    Node& canvas = MakeCanvas();
    Image& corner = Box(canvas, {0, 0}, {100, 100}, Color(0, 1, 0, 1), "TopRight");
    auto* rt = corner.node().GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    wide->RenderFrame();
    Texture2D f = wide->ReadFrame();
    EXPECT_EQ(f.GetPixel(799, 599), (Rgb{0, 255, 0}));
    EXPECT_EQ(f.GetPixel(756, 556), (Rgb{0, 255, 0}));  // 100 units = 45 pixels
    EXPECT_EQ(f.GetPixel(752, 599), kBackdrop);

    World::Get().Clear();
}

TEST_F(UiRender, BestFitShrinksTextIntoItsRectangle) {
    Node& canvas = MakeCanvas();
    Image& box = Box(canvas, {100, 100}, {300, 80}, Color(0, 0, 0, 0), "Label");
    auto& t = box.node().AddComponent<Text>();
    t.text = "A treasure is hidden in this country for thirty minutes";
    t.font = "Fonts/Roboto-Medium";
    t.fontSize = 60;
    t.bestFit = true;
    t.bestFitMin = 10;
    t.color = Color(0, 0, 0, 1);
    Texture2D f = Frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (f.GetPixel(x, y) == kBackdrop) continue;
            (y >= 50 && y < 90 && x >= 50 && x < 200 ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// An opaque picture over the whole screen hides the cameras and everything drawn before it, so
// none of that is drawn; what comes after it still is.
TEST_F(UiRender, AnOpaqueFullScreenPictureHidesWhatIsUnderItAndNothingElse) {
    MakeCamera();
    Cube({0, 0, 0}, 4, Color(1, 0, 0, 1));
    Node& under = MakeCanvas();
    Box(under, {0, 0}, {200, 200}, Color(0, 1, 0, 1), "Under");
    Node& over = MakeCanvas();
    Box(over, {0, 0}, {750, 1334}, Color(0, 0, 1, 1), "Cover");
    Box(over, {100, 100}, {100, 100}, Color(1, 1, 0, 1), "After");
    Texture2D f = Frame();
    EXPECT_EQ(f.GetPixel(kWidth / 2, kHeight / 2), (Rgb{0, 0, 255}));  // the cube's place
    EXPECT_EQ(f.GetPixel(20, 20), (Rgb{0, 0, 255}));                  // the box under it
    EXPECT_EQ(f.GetPixel(75, 75), (Rgb{255, 255, 0}));                 // the box after it
}

TEST_F(UiRender, OnlyAnOpaqueUnturnedUnclippedImageOverTheWholeScreenIsACover) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    auto opaque = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        return SpriteLoader::FromSurface(s, "Opaque");
    };
    struct Case {
        const char* name;
        std::function<void(Image&)> change;
        bool covers;
    };
    const Case cases[] = {
        {"plain colour", [](Image&) {}, true},
        {"opaque sprite", [&](Image& i) { i.sprite = opaque(); }, true},
        {"sprite with see-through corners", [](Image& i) { i.sprite = LoadSprite("Sprites/UI/Panel"); }, false},
        {"almost opaque", [](Image& i) { i.color.a = 0.99f; }, false},
        {"under a half group", [](Image& i) { i.node().parent()->AddComponent<CanvasGroup>().alpha = 0.5f; }, false},
        {"one unit short", [](Image& i) { i.node().GetComponent<RectTransform>()->sizeDelta.x = 748; }, false},
        {"turned", [](Image& i) { i.node().transform.SetLocalEulerAngles({0, 0, 1}); }, false},
        {"under a mask", [](Image& i) { i.node().parent()->AddComponent<RectMask>(); }, false},
        {"sliced", [](Image& i) { i.type = Image::Type::Sliced; }, false},
        {"disabled", [](Image& i) { i.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        World::Get().Clear();
        TextureCache textures(renderer);
        TextRenderer text(renderer);
        UiRenderer ui(renderer, textures, text);
        Node& canvas = MakeCanvas();
        Image& holder = Box(canvas, {0, 0}, {750, 1334}, Color(0, 0, 0, 0), "Holder");
        Image& picture = Box(holder.node(), {0, 0}, {750, 1334}, Color(1, 1, 1, 1), "Picture");
        c.change(picture);
        Box(canvas, {0, 0}, {100, 100}, Color(1, 0, 0, 1), "Small");
        const UiRenderer::Cover cover = ui.FindCover(Canvas::AllInDrawOrder(), kWidth, kHeight);
        EXPECT_EQ(cover.graphic, c.covers ? static_cast<const Graphic*>(&picture) : nullptr) << c.name;
        if (!cover.graphic) continue;
        // Drawing from the cover skips the holder and draws the cover and what follows.
        ui.Draw(*Canvas::AllInDrawOrder().front(), kHeight, cover.graphic);
        EXPECT_EQ(ui.lastGraphicCount(), 2u) << c.name;
    }
    World::Get().Clear();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A texture holds a drawn picture's pixels; a renderer that needs them again (a new window, the
// grey copy) reads them anew and draws the same.
TEST_F(UiRender, APictureWhosePixelsLeftTheHeapDrawsTheSameAgain) {
    Node& canvas = MakeCanvas();
    Image& badge = Box(canvas, {0, 0}, {200, 200}, Color::White(), "Badge");
    badge.sprite = LoadSprite("Sprites/UI/Badge", 96, 96);
    const Texture2D first = Frame();
    EXPECT_EQ(badge.sprite->surface, nullptr);
    EXPECT_EQ(Frame().rgbTopDown(), first.rgbTopDown());

    Image& grey = Box(canvas, {300, 0}, {200, 200}, Color::White(), "Grey");
    grey.sprite = badge.sprite;
    grey.material = "Material/Grayscale";
    device = RenderDevice::CreateSoftware(kWidth, kHeight);
    const Texture2D again = Frame();
    EXPECT_EQ(badge.sprite->surface, nullptr);
    for (int y = 0; y < 100; y += 3)  // the badge's 100 pixels square, at 0.5 pixels a unit
        for (int x = 0; x < 100; x += 3) ASSERT_EQ(again.GetPixel(x, y), first.GetPixel(x, y)) << x << "," << y;
    Rgb g = again.GetPixel(200, 50);
    EXPECT_TRUE(g[0] == g[1] && g[1] == g[2] && g[0] > 100) << g;
}
