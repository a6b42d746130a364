// The folders of src/ (at full depth: platform/services/desktop is a folder of its own) and the
// includes between them: no folder may reach itself again through the includes of others, the
// engine (platform/ and below) includes nothing of the game, and the engine's folders depend one
// way, from the platform backends down to the core. Reads the sources as text, so it stays fast.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// folder -> folder it includes -> one file and include that make the edge, for the message.
using Graph = std::map<std::string, std::map<std::string, std::string>>;

Graph ReadGraph(const fs::path& src) {
    Graph graph;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const fs::path rel = fs::relative(entry.path(), src);
        if (rel.begin() == rel.end() || std::next(rel.begin()) == rel.end()) continue;  // main.cpp
        const std::string from = rel.parent_path().generic_string();
        graph[from];
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const size_t hash = line.find_first_not_of(" \t");
            if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
            const size_t open = line.find('"', hash);
            const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
            if (close == std::string::npos) continue;
            const fs::path target(line.substr(open + 1, close - open - 1));
            if (std::next(target.begin()) == target.end() || !fs::exists(src / target)) continue;
            const std::string to = target.parent_path().generic_string();
            if (to != from) graph[from].try_emplace(to, rel.string() + " -> " + target.string());
        }
    }
    return graph;
}

// The engine's folders, lowest first: a folder may include its own and lower ones only. The core
// (platform/*.h) knows nothing of the widgets or the renderer; the renderer draws the widgets; the
// services' registry sees neither backend; the desktop's set of services takes the phone's share
// on a phone; the page's set takes the desktop services that work in a page as they are; the loop
// (platform/app) runs them all.
const std::map<std::string, int> kEngineLayers = {
    {"platform", 0},          {"platform/ui", 1},       {"platform/render", 2},
    {"platform/services", 3}, {"platform/services/android", 4}, {"platform/services/desktop", 5},
    {"platform/web", 6},      {"platform/app", 7},
};

bool InEngine(const std::string& folder) { return folder == "platform" || folder.rfind("platform/", 0) == 0; }

// Each include of the engine that breaks its rules, as a message.
std::vector<std::string> EngineFaults(const Graph& graph) {
    std::vector<std::string> faults;
    for (const auto& [from, edges] : graph) {
        if (!InEngine(from)) continue;
        const auto layer = kEngineLayers.find(from);
        if (layer == kEngineLayers.end()) {
            faults.push_back("the engine's folder " + from + " has no place in its layers");
            continue;
        }
        for (const auto& [to, why] : edges) {
            if (!InEngine(to)) {
                faults.push_back("the engine includes the game: " + why);
                continue;
            }
            const auto target = kEngineLayers.find(to);
            if (target != kEngineLayers.end() && target->second >= layer->second)
                faults.push_back("the engine's " + from + " includes the higher " + to + ": " + why);
        }
    }
    return faults;
}

// The folders that lie on a cycle, each cycle as the folders in the order of its edges.
std::vector<std::vector<std::string>> FindCycles(const Graph& graph) {
    std::vector<std::vector<std::string>> cycles;
    std::map<std::string, int> state;  // 0 unvisited, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        if (auto it = graph.find(node); it != graph.end()) {
            for (const auto& [next, why] : it->second) {
                if (state[next] == 1) {
                    auto start = std::find(path.begin(), path.end(), next);
                    cycles.emplace_back(start, path.end());
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        }
        path.pop_back();
        state[node] = 2;
    };
    for (const auto& [node, edges] : graph) {
        if (state[node] == 0) visit(node);
    }
    return cycles;
}

std::string Describe(const Graph& graph, const std::vector<std::string>& cycle) {
    std::ostringstream out;
    for (size_t i = 0; i < cycle.size(); ++i) {
        const std::string& a = cycle[i];
        const std::string& b = cycle[(i + 1) % cycle.size()];
        out << "  " << a << " -> " << b << " (" << graph.at(a).at(b) << ")\n";
    }
    return out.str();
}

}  // namespace

TEST(IncludeGraph, FindsACycleThroughSeveralFoldersAndNoneInALayering) {
    const Graph layered = {{"a", {{"b", "x"}, {"c", "x"}}}, {"b", {{"c", "x"}}}, {"c", {}}};
    EXPECT_TRUE(FindCycles(layered).empty());
    Graph cyclic = layered;
    cyclic["c"]["a"] = "x";
    const auto cycles = FindCycles(cyclic);
    ASSERT_FALSE(cycles.empty());
    EXPECT_EQ(std::set<std::string>(cycles[0].begin(), cycles[0].end()).count("c"), 1u);
    EXPECT_GE(cycles[0].size(), 2u);
}

TEST(IncludeGraph, EngineRulesFindTheGameAndAnUpwardInclude) {
    const Graph fine = {{"platform", {}},
                        {"platform/ui", {{"platform", "x"}}},
                        {"platform/services/desktop", {{"platform/ui", "x"}, {"platform/services", "x"}}},
                        {"board", {{"platform/ui", "x"}}}};
    EXPECT_TRUE(EngineFaults(fine).empty());
    const std::vector<std::pair<std::string, std::string>> wrong = {
        {"platform", "board"},            // the engine includes the game
        {"platform", "platform/web"},     // the core includes a backend
        {"platform/ui", "platform/render"},
        {"platform/services", "platform/services/desktop"},
        {"platform/mystery", "platform"},  // a folder with no layer
    };
    for (const auto& [from, to] : wrong) {
        Graph g = fine;
        g[from][to] = from + "/F.cpp -> " + to + "/G.h";
        EXPECT_EQ(EngineFaults(g).size(), 1u) << from << " -> " << to;
    }
}

TEST(IncludeGraph, FoldersOfTheSourcesFormNoCycleAndTheEngineStandsAlone) {
    const fs::path src = fs::path(ROVARO_TESTS_DIR) / ".." / "src";
    const Graph graph = ReadGraph(src);
    ASSERT_TRUE(graph.count("platform") && graph.count("platform/ui") && graph.count("board"))
        << "no sources under " << src;

    std::ostringstream report;
    for (const auto& [folder, edges] : graph) {
        report << folder << " ->";
        for (const auto& [to, why] : edges) report << " " << to;
        report << "\n";
    }
    std::cout << report.str();

    for (const auto& fault : EngineFaults(graph)) ADD_FAILURE() << fault;
    for (const auto& cycle : FindCycles(graph))
        ADD_FAILURE() << "the includes go round between folders:\n" << Describe(graph, cycle);
}
