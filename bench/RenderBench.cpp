// Cost of one frame of a busy screen: 16 low-poly buildings of about 200 triangles, 60 widgets and
// 20 labels. "Submit" is the CPU time to build the frame and hand it to SDL (projection, culling,
// sorting, batching, widget walk, cached textures): the screen is 750 x 1334 but the software
// target is a single pixel, so SDL clips the rasterisation away, as a GPU would take it over.
// "Frame" is the whole frame rasterised in software at 750 x 1334.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshBuilder.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderDevice.h"
#include "platform/Screen.h"
#include "platform/SpriteLoader.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

MeshPtr Building(int seed) {
    MeshBuilder b;
    Color wall = Color(0.95f, 0.9f - 0.02f * (seed % 5), 0.82f, 1), roof = Color(1, 0.55f, 0.48f, 1);
    b.Box({0, 0.5f, 0}, {1.2f, 1.0f, 1.0f}, wall)
        .Wedge({0, 1.25f, 0}, {1.4f, 0.5f, 1.2f}, roof, wall)
        .Frustum({0.4f, 1.0f, 0.3f}, 0.25f, 0.2f, 0.9f, 8, wall, wall)
        .Cone({0.4f, 1.9f, 0.3f}, 0.3f, 0.5f, 8, roof)
        .Dome({-0.35f, 1.0f, -0.2f}, 0.3f, 10, 3, roof)
        .Icosphere({-0.6f, 0.3f, 0.6f}, 0.25f, 1, Color(0.55f, 0.8f, 0.6f, 1));
    return b.Build();
}

void BuildScene() {
    World::Get().Clear();
    Screen::SetSize(750, 1334);
    Node& sun = Node::Create("Sun");
    sun.transform.SetLocalEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    Node& cam = Node::Create("Main Camera");
    cam.transform.SetLocalPosition({0, 20.5f, -13.44f});
    cam.transform.LookAt({0, 0, 0});
    cam.AddComponent<Camera>().fieldOfView = 40;
    for (int i = 0; i < 16; ++i) {
        Node& n = Node::Create("Building_" + std::to_string(i));
        n.transform.SetLocalPosition({-3.3f + 2.2f * (i % 4), 0, -3.3f + 2.2f * (i / 4)});
        n.transform.SetLocalEulerAngles({0, 15.0f * i, 0});
        auto& mr = n.AddComponent<MeshRenderer>();
        mr.mesh = Building(i);
        mr.sharedMaterial = std::make_shared<Material>("Building");
    }
    Node& canvas = Node::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    const char* sprites[4] = {"Sprites/UI/Panel", "Sprites/UI/Button_Round", "Sprites/Items/Item_Cleaner",
                              "Sprites/UI/Button_Pill"};
    for (int i = 0; i < 60; ++i) {
        Node& w = Node::Create("Widget_" + std::to_string(i), &canvas);
        auto& rt = w.AddComponent<RectTransform>();
        rt.anchoredPosition = {-300.0f + 120.0f * (i % 6), -600.0f + 120.0f * (i / 6)};
        rt.sizeDelta = {110, 80};
        auto& img = w.AddComponent<Image>();
        img.sprite = LoadSprite(sprites[i % 4]);
        if (i % 4 == 0 || i % 4 == 3) img.type = Image::Type::Sliced;
        if (i % 3 == 0) w.AddComponent<Button>();
    }
    for (int i = 0; i < 20; ++i) {
        Node& l = Node::Create("Label_" + std::to_string(i), &canvas);
        auto& rt = l.AddComponent<RectTransform>();
        rt.anchoredPosition = {0, -570.0f + 60.0f * i};
        rt.sizeDelta = {600, 50};
        auto& t = l.AddComponent<Text>();
        t.text = i % 2 ? "Build the landmark of the country!" : "랜드마크를 지어 보세요!";
        t.font = i % 2 ? "Fonts/Roboto-Medium" : "Fonts/BMDOHYEON_ttf";
        t.fontSize = 30;
        t.color = Color(0.4f, 0.3f, 0.25f, 1);
    }
}

void BM_RenderSubmit(benchmark::State& state) {
    BuildScene();
    auto device = RenderDevice::CreateSoftware(1, 1);
    Screen::SetSize(750, 1334);
    device->RenderFrame();  // warms the sprite and text caches
    for (auto _ : state) {
        device->RenderFrame();
        device->Finish();
    }
    World::Get().Clear();
}
BENCHMARK(BM_RenderSubmit)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_RenderFrameSoftware(benchmark::State& state) {
    BuildScene();
    auto device = RenderDevice::CreateSoftware(750, 1334);
    device->RenderFrame();
    device->Finish();
    for (auto _ : state) {
        device->RenderFrame();
        device->Finish();
    }
    World::Get().Clear();
}
BENCHMARK(BM_RenderFrameSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
