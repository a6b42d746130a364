// The desktop video's costs on top of the world scene: one game frame while the trailer plays
// (its stage, captions and countdown follow the clock; no picture) and one software-rendered
// picture of it, the globe act and the board act.
#include "BenchKit.h"
#include <benchmark/benchmark.h>

#include "data/GameData.h"
#include "platform/App.h"
#include "platform/Debug.h"
#include "platform/RenderDevice.h"
#include "platform/SceneManager.h"
#include "rewards/AdManager.h"

namespace {

// The world scene with a trailer of `seconds` playing, run up to `into` seconds.
void BootTrailer(App& app, double seconds, double into) {
    AppOptions options = HeadlessBenchOptions("rovaro-bench-trailer", 5);
    options.settings = {{"desktopAdVideoSeconds", std::to_string(seconds)}, {"desktopAdLoadSeconds", "0.1"}};
    app.Boot(options);
    Debug::CloseLogFile();
    GameData::SetClearCountry(6);
    GameData::SetIsClearAction(false);
    SceneManager::LoadScene("WorldScene");
    for (int i = 0; i < 30; ++i) app.Frame();
    AdManager::GetSharedInstance().ShowAd([] {}, [] {}, [] {});
    for (int i = 0; i < static_cast<int>(into * 60); ++i) app.Frame();
}

void BM_TrailerFrame(benchmark::State& state) {
    App app;
    BootTrailer(app, 1e6, 1);  // a video that outlasts the run
    for (auto _ : state) app.Frame();
    app.Shutdown();
}
BENCHMARK(BM_TrailerFrame)->Unit(benchmark::kMillisecond);

void BM_TrailerPictureSoftware(benchmark::State& state) {
    App app;
    // Arg 0: the globe act; 1: the board act.
    BootTrailer(app, 15, state.range(0) == 0 ? 2 : 8);
    auto device = RenderDevice::CreateSoftware(750, 1334);
    device->RenderFrame();
    for (auto _ : state) device->RenderFrame();
    app.Shutdown();
}
BENCHMARK(BM_TrailerPictureSoftware)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
