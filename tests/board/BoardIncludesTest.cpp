// The files of src/board/ include each other one way: a class (its header, its source and the
// prefab that builds it) never reaches itself again through the includes of the others. The board
// reports to listeners and the screens are handed what they use, so no loop is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// class -> class it includes -> the file and include that make the edge.
using Graph = std::map<std::string, std::map<std::string, std::string>>;

// "PlaySceneUIPrefab" builds PlaySceneUIController: both are one class here.
std::string ClassOf(const fs::path& folder, const std::string& stem) {
    const std::string prefab = "Prefab";
    if (stem.size() > prefab.size() && stem.ends_with(prefab) && !fs::exists(folder / (stem + ".h"))) {
        const std::string owner = stem.substr(0, stem.size() - prefab.size()) + "Controller";
        if (fs::exists(folder / (owner + ".h"))) return owner;
    }
    return stem;
}

Graph ReadBoardGraph(const fs::path& folder) {
    Graph graph;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string from = ClassOf(folder, entry.path().stem().string());
        graph[from];
        std::ifstream in(entry.path());
        std::string line;
        const std::string prefix = "#include \"board/";
        while (std::getline(in, line)) {
            if (line.rfind(prefix, 0) != 0) continue;
            const size_t end = line.find(".h\"", prefix.size());
            if (end == std::string::npos) continue;
            const std::string to = ClassOf(folder, line.substr(prefix.size(), end - prefix.size()));
            if (to != from) graph[from].try_emplace(to, entry.path().filename().string() + " -> " + to + ".h");
        }
    }
    return graph;
}

// One loop of classes, or none.
std::vector<std::string> FindLoop(const Graph& graph) {
    std::map<std::string, int> state;  // 0 unvisited, 1 on the path, 2 done
    std::vector<std::string> path, loop;
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        if (auto it = graph.find(node); it != graph.end()) {
            for (const auto& [next, why] : it->second) {
                if (state[next] == 1) {
                    loop.assign(std::find(path.begin(), path.end(), next), path.end());
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        }
        path.pop_back();
        state[node] = 2;
        return false;
    };
    for (const auto& [node, edges] : graph) {
        if (state[node] == 0 && visit(node)) break;
    }
    return loop;
}

}  // namespace

TEST(BoardIncludes, TheFinderSeesALoopThroughThreeClassesAndNoneInALayering) {
    Graph layered = {{"Board", {}}, {"PlayBoardController", {{"Board", "x"}}},
                     {"PlaySceneManager", {{"PlayBoardController", "x"}}}};
    EXPECT_TRUE(FindLoop(layered).empty());
    layered["PlayBoardController"]["PlaySceneManager"] = "x";
    const auto loop = FindLoop(layered);
    EXPECT_EQ(std::set<std::string>(loop.begin(), loop.end()),
              (std::set<std::string>{"PlayBoardController", "PlaySceneManager"}));
}

TEST(BoardIncludes, TheClassesOfTheBoardIncludeEachOtherOneWay) {
    const fs::path folder = fs::path(ROVARO_TESTS_DIR) / ".." / "src" / "board";
    const Graph graph = ReadBoardGraph(folder);
    ASSERT_TRUE(graph.count("PlayBoardController") && graph.count("PlaySceneUIController"))
        << "no sources under " << folder;
    EXPECT_EQ(ClassOf(folder, "PlaySceneUIPrefab"), "PlaySceneUIController");
    const auto loop = FindLoop(graph);
    std::string described;
    for (size_t i = 0; i < loop.size(); ++i)
        described += "  " + graph.at(loop[i]).at(loop[(i + 1) % loop.size()]) + "\n";
    EXPECT_TRUE(loop.empty()) << "the classes of src/board include each other in a loop:\n" << described;
}
