#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "RenderFixture.h"
#include "harness/TempFolder.h"
#include "platform/Blur.h"
#include "platform/BoxCollider.h"
#include "platform/Light.h"
#include "platform/Physics.h"

using SceneRender = RenderFixture;

// Whatever their order in the tree, the nearer cube covers the farther one.
TEST_F(SceneRender, NearerCubeHidesFartherOneInAnyTreeOrder) {
    for (bool nearFirst : {true, false}) {
        World::Get().Clear();
        MakeCamera({0, 0, -10});
        if (nearFirst) Cube({0, 0, 0}, 2, Color(1, 0, 0, 1), "Near");
        Cube({0.5f, 0.5f, 4}, 4, Color(0, 0, 1, 1), "Far");
        if (!nearFirst) Cube({0, 0, 0}, 2, Color(1, 0, 0, 1), "Near");
        Texture2D f = Frame();
        EXPECT_EQ(f.GetPixel(kWidth / 2, kHeight / 2), (Rgb{255, 0, 0})) << "near first: " << nearFirst;
        // Beside the near cube the far one shows, and beyond both the camera's clear colour.
        EXPECT_EQ(f.GetPixel(kWidth / 2 + 90, kHeight / 2 + 90), (Rgb{0, 0, 255}));
        EXPECT_EQ(f.GetPixel(5, 5), (Rgb{0, 0, 0}));
    }
}

TEST_F(SceneRender, DisabledCameraDrawsNothing) {
    Camera& cam = MakeCamera();
    cam.backgroundColor = Color(0, 1, 0, 1);
    Cube({0, 0, 0}, 2, Color(1, 0, 0, 1));
    cam.SetEnabled(false);
    Texture2D f = Frame();
    EXPECT_EQ(f.GetPixel(kWidth / 2, kHeight / 2), kBackdrop);
    EXPECT_EQ(f.GetPixel(5, 5), kBackdrop);
    cam.SetEnabled(true);
    EXPECT_EQ(Frame().GetPixel(kWidth / 2, kHeight / 2), (Rgb{255, 0, 0}));
}

TEST_F(SceneRender, CullingMaskViewportAndDepthOrderComposeTwoCameras) {
    Camera& board = MakeCamera();
    board.cullingMask = ~Camera::LayerMask(8);
    Cube({0, 0, 0}, 2, Color(1, 0, 0, 1));
    MeshRenderer& other = Cube({50, 0, 0}, 2, Color(0, 0, 1, 1), "ViewerModel");
    other.node().layer = 8;
    Camera& viewer = MakeCamera({50, 0, -10}, {50, 0, 0});
    viewer.cullingMask = Camera::LayerMask(8);
    viewer.rect = {0.5f, 0.5f, 0.5f, 0.5f};
    viewer.depth = 1;
    viewer.backgroundColor = Color(1, 1, 1, 1);
    Texture2D f = Frame();
    EXPECT_EQ(f.GetPixel(kWidth / 2 - 2, kHeight / 2 - 2), (Rgb{255, 0, 0}));  // the board camera's cube
    EXPECT_EQ(f.GetPixel(kWidth * 3 / 4, kHeight * 3 / 4), (Rgb{0, 0, 255}));  // the viewer's, in its corner
    EXPECT_EQ(f.GetPixel(kWidth - 3, kHeight - 3), (Rgb{255, 255, 255}));
    EXPECT_EQ(f.GetPixel(kWidth / 4, kHeight * 3 / 4), (Rgb{0, 0, 0}));
}

TEST_F(SceneRender, FlatShadingFromTheSunAndAmbient) {
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    Node& sun = Node::Create("Sun");
    sun.transform.SetLocalEulerAngles({0, 0, 0});  // shines along +z: straight at the faces we see
    auto& light = sun.AddComponent<Light>();
    light.color = Color(1, 1, 1, 1);
    light.intensity = 1;
    MakeCamera({0, 0, -10});
    Cube({0, 0, 0}, 2, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(Near(Frame().GetPixel(kWidth / 2, kHeight / 2), {153, 153, 153}, 2));  // 0.5 x (0.2 + 1)
    sun.transform.SetLocalEulerAngles({0, 180, 0});  // from behind: ambient only
    EXPECT_TRUE(Near(Frame().GetPixel(kWidth / 2, kHeight / 2), {26, 26, 26}, 2));
}

TEST_F(SceneRender, CameraInsideACubeSeesNoBackFacesAndClipsAtTheNearPlane) {
    MakeCamera({0, 1, 0}, {0, 1, 1});
    Cube({0, 1, 0}, 4, Color(1, 0, 0, 1));  // around the camera: only back faces, all culled
    Node& floor = Node::Create("Floor");
    // One big face that runs on behind the camera: clipped at the near plane, not dropped.
    floor.AddComponent<MeshRenderer>().mesh =
        MeshBuilder().Box({0, -0.1f, 0}, {40, 0.2f, 40}, Color(0, 1, 0, 1)).Build();
    Texture2D f = Frame();
    EXPECT_EQ(f.GetPixel(kWidth / 2, kHeight - 3), (Rgb{0, 0, 0}));
    EXPECT_EQ(f.GetPixel(kWidth / 2, 3), (Rgb{0, 255, 0}));
    EXPECT_EQ(f.GetPixel(3, 3), (Rgb{0, 255, 0}));
}

TEST_F(SceneRender, CaptureWritesAskedSizeAsRgbPngCountedFromBottomLeft) {
    Camera& cam = MakeCamera();
    cam.backgroundColor = Color(1, 0, 0, 1);
    cam.rect = {0, 0, 0.5f, 0.5f};  // red only in the bottom-left quarter
    cam.targetTexture = std::make_shared<RenderTexture>(200, 120, 24);
    cam.Render();
    ASSERT_TRUE(cam.targetTexture->hasPixels());
    EXPECT_EQ(cam.targetTexture->ReadPixels({0, 0, 10, 10}).GetPixel(5, 5), (Rgb{255, 0, 0}));
    EXPECT_EQ(cam.targetTexture->ReadPixels({190, 110, 10, 10}).GetPixel(5, 5), kBackdrop);

    Texture2D picture = cam.targetTexture->ReadPixels({10, 0, 150, 100});
    const TempFolder dir("rovaro-capture");
    const auto file = dir / "capture.png";
    ASSERT_TRUE(picture.EncodeToPNG(file));
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 150);
    EXPECT_EQ(back->h, 100);
    EXPECT_EQ(back->format->BytesPerPixel, 3);
    EXPECT_EQ(back->format->Amask, 0u);
    SDL_FreeSurface(back);

    // The frame is untouched by the capture: the camera's target is not the screen.
    EXPECT_EQ(Frame().GetPixel(5, 5), kBackdrop);
}

TEST_F(SceneRender, WritingAPhotoWhereItCannotLeavesNoFile) {
    Texture2D picture(4, 4);
    const TempFolder dir("rovaro-capture");
    const auto file = dir / "no-such-folder" / "photo.png";
    EXPECT_FALSE(picture.EncodeToPNG(file));
    EXPECT_FALSE(std::filesystem::exists(file));
}

namespace {
// Contrast of the middle of the picture: the spread between its darkest and brightest pixels.
int Contrast(const Texture2D& f) {
    int lo = 255, hi = 0;
    for (int y = f.height() / 3; y < f.height() * 2 / 3; ++y) {
        for (int x = f.width() / 3; x < f.width() * 2 / 3; ++x) {
            int v = f.GetPixel(x, y)[1];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    return hi - lo;
}
}  // namespace

TEST_F(SceneRender, BlurLowersCheckerboardContrastAndZeroIterationsIsSharp) {
    Camera& cam = MakeCamera({0, 0, -10});
    MeshBuilder b;
    for (int y = -12; y < 12; ++y) {
        for (int x = -12; x < 12; ++x) {
            Color c = (x + y) % 2 == 0 ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1);
            b.Box({x * 0.5f + 0.25f, y * 0.5f + 0.25f, 0}, {0.5f, 0.5f, 0.1f}, c);
        }
    }
    Node& board = Node::Create("Checkerboard");
    board.AddComponent<MeshRenderer>().mesh = b.Build();
    Texture2D sharp = Frame();
    ASSERT_GT(Contrast(sharp), 240);

    Blur& blur = cam.node().AddComponent<Blur>();
    blur.iterations = 0;
    Texture2D zero = Frame();
    EXPECT_EQ(zero.rgbTopDown(), sharp.rgbTopDown());

    blur.iterations = 6;
    blur.blurSpread = 0.5f;
    int six = Contrast(Frame());
    blur.iterations = 2;
    int two = Contrast(Frame());
    EXPECT_LT(six, 60);
    EXPECT_LE(six, two);
}

TEST_F(SceneRender, ProjectionAndRaysAgree) {
    Camera& cam = MakeCamera({0, 20.5f, -13.44f}, {0, 0, 0});
    Vector3 world{1.5f, 0.2f, 2.0f};
    Vector3 screen = cam.WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0);
    Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
    Vector3 toPoint = glm::normalize(world - ray.origin);
    EXPECT_NEAR(glm::dot(toPoint, ray.direction), 1.0f, 1e-5f);
    Vector3 vp = cam.WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-5f);
    // Left-handed: +x appears to the right, +z (away from this camera) higher up the screen.
    EXPECT_GT(cam.WorldToViewportPoint({1, 0, 0}).x, 0.5f);
    EXPECT_GT(cam.WorldToViewportPoint({0, 0, 1}).y, 0.5f);
}

TEST_F(SceneRender, RaycastFindsTheNearestTaggedCollider) {
    Camera& cam = MakeCamera({0, 20.5f, -13.44f}, {0, 0, 0});
    auto tile = [](const char* name, Vector3 pos, const char* tag) -> Node& {
        Node& n = Node::Create(name);
        n.tag = tag;
        n.transform.SetLocalPosition(pos);
        n.transform.SetLocalEulerAngles({0, 45, 0});
        n.AddComponent<BoxCollider>().size = {2, 0.2f, 2};
        return n;
    };
    tile("Tile", {0, 0, 0}, "TileTag");
    Node& cover = tile("Cover", {0, 3, -2}, "Untagged");
    RaycastHit hit;
    Vector3 s = cam.WorldToScreenPoint({0, 0, 0});
    Ray ray = cam.ScreenPointToRay({s.x, s.y});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.node(), &cover);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 1000, "TileTag"));
    EXPECT_EQ(hit.node()->name(), "Tile");
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 5.0f, "TileTag"));  // beyond the distance asked
    cover.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.node()->name(), "Tile");
}
