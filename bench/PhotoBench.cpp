// Cost of a polaroid: the main camera drawn into a 750 x 1334 target in software and read back as
// RGB ("Capture"), the 750 x 1212 picture written as a PNG ("Encode"), and an album slot reading one
// back ("Decode"). A capture happens once per shutter press, the decodes once per album opening.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "BenchKit.h"
#include "photo/PhotoFraming.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshBuilder.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderDevice.h"
#include "platform/RenderTexture.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace {

// Empties the World and builds a light, a camera aimed at the origin and 16 buildings. The
// returned camera belongs to a node of that World, so use it only before the next
// World::Get().Clear().
Camera& BoardScene() {
    World::Get().Clear();
    Screen::SetSize(750, 1334);
    Node::Create("Sun").AddComponent<Light>();
    Node& cam = Node::Create("Main Camera");
    cam.transform.SetLocalPosition({0, 20.5f, -13.44f});
    cam.transform.LookAt({0, 0, 0});
    auto& camera = cam.AddComponent<Camera>();
    for (int i = 0; i < 16; ++i) {
        MeshBuilder b;
        // The heights grow with i so that the meshes differ: at i = 15 the box's y size is 2.5 and
        // the cone's y is 2.9.
        b.Box({0, 0.5f, 0}, {1.2f, 1.0f + 0.1f * i, 1.0f}, Color(0.95f, 0.9f, 0.82f, 1))
            .Cone({0, 1.4f + 0.1f * i, 0}, 0.7f, 0.6f, 8, Color(1, 0.55f, 0.48f, 1));
        Node& n = Node::Create("Building_" + std::to_string(i));
        // A 4 x 4 grid centred on the origin, 2.2 apart: i = 6 is column 2, row 1, so x = 1.1 and
        // z = -1.1.
        n.transform.SetLocalPosition({-3.3f + 2.2f * (i % 4), 0, -3.3f + 2.2f * (i / 4)});
        auto& mr = n.AddComponent<MeshRenderer>();
        mr.mesh = b.Build();
        mr.sharedMaterial = std::make_shared<Material>("Building");
    }
    return camera;
}

// Allocates a new render target on every call, so the capture figure includes that cost as well as
// the drawing and the read-back.
Texture2D Capture(Camera& camera) {
    const PhotoFrame f = PhotoFraming::Capture(750, 1334);
    camera.targetTexture = std::make_shared<RenderTexture>(750, 1334, 24);
    camera.Render();
    Texture2D picture =
        camera.targetTexture->ReadPixels({static_cast<float>(f.x), static_cast<float>(f.y),
                                          static_cast<float>(f.width), static_cast<float>(f.height)});
    // Has to follow ReadPixels, because the camera holds the only reference to the target made
    // here.
    camera.targetTexture.reset();
    return picture;
}

void BM_PhotoCapture(benchmark::State& state) {
    Camera& camera = BoardScene();
    auto device = RenderDevice::CreateSoftware(750, 1334);
    for (auto _ : state) benchmark::DoNotOptimize(Capture(camera));
    World::Get().Clear();
}
// Process CPU time counts every thread, so drawing work handed to other threads would not be
// missed.
BENCHMARK(BM_PhotoCapture)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_PhotoEncode(benchmark::State& state) {
    Camera& camera = BoardScene();
    auto device = RenderDevice::CreateSoftware(750, 1334);
    const Texture2D picture = Capture(camera);
    const auto file = FreshBenchDir("rovaro-photo-bench") / "France_ScreenShot.png";
    // The picture is captured once above; each pass writes it to the same path, so the time
    // includes the file output.
    for (auto _ : state) benchmark::DoNotOptimize(picture.EncodeToPNG(file));
    World::Get().Clear();
}
BENCHMARK(BM_PhotoEncode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_PhotoDecode(benchmark::State& state) {
    Camera& camera = BoardScene();
    auto device = RenderDevice::CreateSoftware(750, 1334);
    const auto file = FreshBenchDir("rovaro-photo-bench") / "France_ScreenShot.png";
    Capture(camera).EncodeToPNG(file);
    std::ifstream in(file, std::ios::binary);
    // The file is read into memory up front to keep disk reads out of the loop. The extra
    // parentheses stop the line from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        // A new slot for each pass, its construction timed too. It is smaller than the picture but
        // nearly the same shape: 200 / 323 and 750 / 1212 are both about 0.619.
        Texture2D slot(200, 323);
        benchmark::DoNotOptimize(slot.LoadImage(bytes));
    }
    World::Get().Clear();
}
BENCHMARK(BM_PhotoDecode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
