// The encyclopedia's costs as a world scene starts: rendering and trimming every building
// picture of the journey (once per run), and building the eight grids of cards from them.
#include "BenchKit.h"
#include <benchmark/benchmark.h>

#include "board/BuildingSpriteList.h"
#include "collection/BuildingInfoController.h"
#include "collection/BuildingPictureList.h"
#include "data/Constants.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"

namespace {

void BM_EncyclopediaPictures(benchmark::State& state) {
    App app;
    app.Boot(HeadlessBenchOptions("rovaro-bench-collection", 3));
    for (auto _ : state) {
        BuildingSpriteList::ClearCache();
        BuildingPictureList::ClearCache();
        for (int slot = 0; slot < Constants::COUNTRY_COUNT; ++slot)
            benchmark::DoNotOptimize(BuildingPictureList::Get(slot).size());
    }
    app.Shutdown();
}
BENCHMARK(BM_EncyclopediaPictures)->Unit(benchmark::kMillisecond);

void BM_EncyclopediaGrids(benchmark::State& state) {
    App app;
    app.Boot(HeadlessBenchOptions("rovaro-bench-collection", 3));
    for (int slot = 0; slot < Constants::COUNTRY_COUNT; ++slot) BuildingPictureList::Get(slot);
    for (auto _ : state) {
        Node& canvas = Node::Create("Canvas");
        benchmark::DoNotOptimize(&BuildingInfoController::Create(canvas));
        state.PauseTiming();
        Node::Destroy(canvas);
        app.Frame();
        state.ResumeTiming();
    }
    app.Shutdown();
}
BENCHMARK(BM_EncyclopediaGrids)->Unit(benchmark::kMillisecond);

}  // namespace
