// The world map's costs: building the low-poly Earth (once per run), one game frame of the world
// scene while the globe turns from country to country (no picture), and one software-rendered
// picture of it.
#include "BenchKit.h"
#include <benchmark/benchmark.h>

#include <filesystem>

#include "art/GlobeArt.h"
#include "data/GameData.h"
#include "platform/App.h"
#include "scenes/Scenes.h"
#include "platform/Debug.h"
#include "platform/RenderDevice.h"
#include "platform/SceneManager.h"
#include "world/WorldManager.h"

namespace {

void BootWorld(App& app) {
    app.Boot(HeadlessBenchOptions("rovaro-bench-world", 5));
    Debug::CloseLogFile();
    GameData::SetClearCountry(6);
    GameData::SetIsClearAction(false);
    SceneManager::LoadScene("WorldScene");
    app.Frame();
    app.Frame();
}

void BM_EarthMesh(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GlobeArt::BuildEarth());
}
BENCHMARK(BM_EarthMesh)->Unit(benchmark::kMillisecond);

void BM_WorldFrameTurning(benchmark::State& state) {
    App app(RegisterScenes);
    BootWorld(app);
    int slot = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new country every 30 frames keeps the globe turning and its triangles moving.
        if (slot % 30 == 0) WorldManager::_instance->SetFocusingCountry(slot / 30 % 8);
        ++slot;
        state.ResumeTiming();
        app.Frame();
    }
    app.Shutdown();
}
BENCHMARK(BM_WorldFrameTurning)->Unit(benchmark::kMillisecond);

void BM_WorldPictureSoftware(benchmark::State& state) {
    App app(RegisterScenes);
    BootWorld(app);
    auto device = RenderDevice::CreateSoftware(750, 1334);
    device->RenderFrame();
    for (auto _ : state) device->RenderFrame();
    app.Shutdown();
}
BENCHMARK(BM_WorldPictureSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
