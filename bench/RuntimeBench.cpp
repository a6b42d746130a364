// One frame of the runtime with 2,000 active nodes carrying a behaviour and 500 running tweens.
#include "BenchKit.h"
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/App.h"
#include "scenes/Scenes.h"
#include "platform/Behaviour.h"
#include "platform/Debug.h"
#include "platform/Tween.h"

namespace {

class Spinner : public Behaviour {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_FrameWith2000BehavioursAnd500Tweens(benchmark::State& state) {
    App app(RegisterScenes);
    AppOptions o = HeadlessBenchOptions("rovaro-bench-runtime", 1);
    o.bareScenes = true;  // the runtime alone: no title scene moving on and taking the nodes with it
    app.Boot(o);
    Node& root = Node::Create("Root");
    std::vector<Node*> nodes;
    for (int i = 0; i < 2000; ++i) {
        Node& n = Node::Create("N" + std::to_string(i), &root);
        n.AddComponent<Spinner>();
        nodes.push_back(&n);
    }
    app.Frame();
    auto refill = [&] {
        for (int i = static_cast<int>(Tween::Count()); i < 500; ++i)
            Tween::LocalMove(*nodes[static_cast<size_t>(i) * 4], {1, 2, 3}, 1000.0f, Ease::OutQuad);
    };
    refill();
    for (auto _ : state) {
        app.Frame();
        state.PauseTiming();
        refill();
        state.ResumeTiming();
    }
    state.counters["tweens"] = static_cast<double>(Tween::Count());
    app.Shutdown();
    std::filesystem::remove_all(o.dataDir);
}
BENCHMARK(BM_FrameWith2000BehavioursAnd500Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
