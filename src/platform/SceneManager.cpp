#include "platform/SceneManager.h"

#include <algorithm>
#include <optional>

#include "platform/Debug.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

struct SceneEntry {
    int index;
    std::string name;
    SceneManager::Builder build;
};

struct SceneState {
    std::vector<SceneEntry> scenes;
    std::string activeName;
    int activeIndex = -1;
    std::optional<int> pendingSync;
    std::vector<std::pair<int, std::shared_ptr<AsyncOperation>>> pendingAsync;
    std::vector<std::function<void(const std::string&)>> listeners;
};

SceneState& S() {
    static SceneState s;
    return s;
}

const SceneEntry* ByIndex(int index) {
    for (auto& e : S().scenes) {
        if (e.index == index) return &e;
    }
    return nullptr;
}

const SceneEntry* ByName(std::string_view name) {
    for (auto& e : S().scenes) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

void Activate(const SceneEntry& entry) {
    World::Get().DestroySceneRoots();
    S().activeName = entry.name;
    S().activeIndex = entry.index;
    Debug::Log("scene loaded: " + entry.name);
    if (entry.build) entry.build();
    auto listeners = S().listeners;
    for (auto& l : listeners) l(entry.name);
}

}  // namespace

void SceneManager::AddScene(int buildIndex, std::string name, Builder build) {
    std::erase_if(S().scenes, [&](const SceneEntry& e) { return e.index == buildIndex; });
    S().scenes.push_back({buildIndex, std::move(name), std::move(build)});
}

void SceneManager::ClearScenes() { S().scenes.clear(); }

void SceneManager::LoadScene(std::string_view name) {
    if (auto* e = ByName(name)) LoadScene(e->index);
    else Debug::LogError("scene not found: " + std::string(name));
}

void SceneManager::LoadScene(int buildIndex) {
    if (!ByIndex(buildIndex)) {
        Debug::LogError("scene not found: " + std::to_string(buildIndex));
        return;
    }
    S().pendingSync = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (auto* e = ByName(name)) return LoadSceneAsync(e->index);
    Debug::LogError("scene not found: " + std::string(name));
    auto op = std::make_shared<AsyncOperation>();
    op->_done = true;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!ByIndex(buildIndex)) {
        Debug::LogError("scene not found: " + std::to_string(buildIndex));
        op->_done = true;
        return op;
    }
    op->_requestFrame = Time::frameCount();
    S().pendingAsync.emplace_back(buildIndex, op);
    return op;
}

const std::string& SceneManager::GetActiveSceneName() { return S().activeName; }
int SceneManager::GetActiveSceneBuildIndex() { return S().activeIndex; }

std::string SceneManager::NameOf(int buildIndex) {
    auto* e = ByIndex(buildIndex);
    return e ? e->name : std::string();
}

bool SceneManager::IsSceneBuilt(int buildIndex) {
    auto* e = ByIndex(buildIndex);
    return e && static_cast<bool>(e->build);
}

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    S().listeners.push_back(std::move(listener));
}

void SceneManager::ProcessPending() {
    auto& s = S();
    if (s.pendingSync) {
        int index = *s.pendingSync;
        s.pendingSync.reset();
        if (auto* e = ByIndex(index)) Activate(*e);
        return;
    }
    // Background loads take at least one whole frame and then activate when allowed.
    for (size_t i = 0; i < s.pendingAsync.size(); ++i) {
        auto [index, op] = s.pendingAsync[i];
        if (Time::frameCount() <= op->_requestFrame) continue;
        op->_progress = 0.9f;
        if (!op->allowSceneActivation) continue;
        s.pendingAsync.erase(s.pendingAsync.begin() + static_cast<long>(i));
        if (auto* e = ByIndex(index)) Activate(*e);
        op->_done = true;
        return;
    }
}

void SceneManager::Reset() {
    auto& s = S();
    s.activeName.clear();
    s.activeIndex = -1;
    s.pendingSync.reset();
    s.pendingAsync.clear();
    s.listeners.clear();
}
