// The runtime's own costs, without game code: a frame with many behaviours (directly under a
// root, or eight levels down, or all under an inactive root that the frame should not pay for),
// destroying 20,000 nodes (and other counts, to show it linear), and reading the world position of a
// deep node.
#include "BenchKit.h"
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/Behaviour.h"
#include "platform/Node.h"

namespace {

class Counter : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

void BootBare(App& app, const char* name) {
    AppOptions o = HeadlessBenchOptions(name, 1);
    o.bareScenes = true;
    app.Boot(o);
}

// Under `parent`, `depth` - 1 plain nodes in a chain and the behaviour's node below them.
Node& Chain(Node& parent, int depth, int i) {
    Node* at = &parent;
    for (int d = 1; d < depth; ++d) at = &Node::Create("L" + std::to_string(d), at);
    Node& n = Node::Create("N" + std::to_string(i), at);
    n.AddComponent<Counter>();
    return n;
}

// Arguments: behaviours, depth, 1 when they all sit under an inactive root.
void BM_Frame(benchmark::State& state) {
    App app;
    BootBare(app, "rovaro-bench-engine");
    const int count = static_cast<int>(state.range(0)), depth = static_cast<int>(state.range(1));
    Node& root = Node::Create("Root");
    Node::DontDestroyOnLoad(root);
    for (int i = 0; i < count; ++i) Chain(root, depth, i);
    if (state.range(2)) root.SetActive(false);
    app.Frame();
    for (auto _ : state) app.Frame();
    state.counters["nodes"] = static_cast<double>(count * depth);
    app.Shutdown();
}
BENCHMARK(BM_Frame)
    ->ArgNames({"behaviours", "depth", "inactive"})
    ->Args({2000, 1, 0})
    ->Args({2000, 8, 0})
    ->Args({20000, 1, 0})
    ->Args({20000, 8, 0})
    ->Args({2000, 1, 1})
    ->Args({20000, 1, 1})
    ->Args({20000, 8, 1})
    ->Unit(benchmark::kMicrosecond);

// `count` nodes with a behaviour each, destroyed one by one and freed in one flush.
void DestroyNodes(benchmark::State& state, int count) {
    App app;
    BootBare(app, "rovaro-bench-destroy");
    for (auto _ : state) {
        state.PauseTiming();
        Node& root = Node::Create("Root");
        Node::DontDestroyOnLoad(root);
        std::vector<Node*> nodes;
        nodes.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Node& n = Node::Create("N", &root);
            n.AddComponent<Counter>();
            nodes.push_back(&n);
        }
        app.Frame();
        state.ResumeTiming();
        for (Node* n : nodes) Node::Destroy(n);
        app.Frame();
        state.PauseTiming();
        Node::Destroy(root);
        app.Frame();
        state.ResumeTiming();
    }
    app.Shutdown();
}

void BM_Destroy20000Nodes(benchmark::State& state) {
    DestroyNodes(state, 20000);
}
BENCHMARK(BM_Destroy20000Nodes)->Unit(benchmark::kMillisecond);

// The same at four sizes: when destruction is linear, the time per node stays flat.
void BM_DestroyNodes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    DestroyNodes(state, count);
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyNodes)->Arg(2500)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

// The world position of a node eight levels down while its own local position changes.
void BM_DeepWorldPosition(benchmark::State& state) {
    App app;
    BootBare(app, "rovaro-bench-transform");
    Node* at = &Node::Create("Root");
    Node::DontDestroyOnLoad(*at);
    for (int d = 0; d < 8; ++d) {
        at = &Node::Create("L", at);
        at->transform.SetLocalPosition({1, 2, 3});
        at->transform.SetLocalEulerAngles({0, 10, 0});
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        at->transform.SetLocalPosition({x, 0, 0});
        benchmark::DoNotOptimize(at->transform.position());
    }
    app.Shutdown();
}
BENCHMARK(BM_DeepWorldPosition);

}  // namespace
