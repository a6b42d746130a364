#pragma once
// The game's scenes, registered by name and build index, each a function that builds its nodes.
// Loading a scene destroys every root node not kept across loads and builds the new scene at the
// end of the frame; a background load completes on a later frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AsyncOperation {
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : _progress; }
    // When false the load waits at 0.9 until it is set true again.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    bool _done = false;
    float _progress = 0;
    int _requestFrame = 0;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void AddScene(int buildIndex, std::string name, Builder build);
    static void ClearScenes();

    // Replaces the loaded scene at the end of this frame. Unknown scenes are logged and ignored.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static const std::string& GetActiveSceneName();
    static int GetActiveSceneBuildIndex();
    static std::string NameOf(int buildIndex);
    // Whether the scene is registered with a builder (a scene not yet made is registered without).
    static bool IsSceneBuilt(int buildIndex);
    // Called after each scene is built.
    static void AddSceneLoadedListener(std::function<void(const std::string&)> listener);

    // Main loop, end of frame: carry out a requested load.
    static void ProcessPending();
    static void Reset();
};
