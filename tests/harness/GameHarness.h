#pragma once
// Drives the real game headless inside a test: boots the app with a temporary data folder, steps
// frames at 1/60 s, taps buttons by node path, drags in window pixels, presses keys, and reads the
// captured log, the preferences and the node tree. One harness at a time.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/App.h"
#include "harness/TempFolder.h"
#include "platform/Input.h"
#include "scenes/Scenes.h"

class Node;
struct FakeServices;

struct HarnessOptions {
    unsigned long long seed = 1;
    int width = 750, height = 1334;
    // Files written into the data folder before boot (e.g. a prepared prefs or settings.json).
    std::function<void(const std::filesystem::path& dataDir)> prepare;
    std::vector<std::pair<std::string, std::string>> settings;
    // Empty: a fresh temporary folder, removed with the harness. A test that boots a second run on
    // the same folder hands in the path of a TempFolder of its own.
    std::filesystem::path dataDir;
    // Boot with the desktop services in place of the fakes.
    bool desktopServices = false;
    // Boot with empty scenes: for tests of the runtime and of one subsystem, where the title
    // scene's start-up would only get in the way.
    bool bareScenes = false;
    // Boot as a player who has never chosen how to play, so the title asks (the login panel).
    // Without it a data folder with no choice yet boots as a returning guest, so that a test of
    // another screen passes the title as a player does after the first start.
    bool firstStart = false;

    static HarnessOptions Bare() {
        HarnessOptions o;
        o.bareScenes = true;
        return o;
    }
};

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();

    App& app() { return _app; }
    const std::filesystem::path& dataDir() const { return _dataDir; }
    // The fake platform services of this run (script ads, sign-in, read analytics, opened URLs).
    FakeServices& services();

    void Step(int frames = 1);
    void RunFor(double seconds);
    // Steps until `done` holds (true) or `maxSeconds` pass (false).
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    // Presses and releases at the centre of a button found by path. Fails, naming the path, when
    // it is missing, hidden, not interactable or covered by something else.
    ::testing::AssertionResult Tap(std::string_view path);
    // A drag in window pixels (y down) over `seconds`, stepped frame by frame.
    void Drag(Vector2 from, Vector2 to, double seconds = 0.1);
    // As Drag without letting go at the end; `press` false goes on with a pointer already down.
    // Release lets go.
    void DragAndHold(Vector2 from, Vector2 to, double seconds = 0.1, bool press = true);
    void Release(Vector2 at);
    void Key(KeyCode key);

    Node* Find(std::string_view path) const;
    // A full-screen "Canvas" (Canvas and a stretched RectTransform) for a screen's prefab.
    static Node& MakeCanvas(std::string_view name = "Canvas");
    bool LogHas(std::string_view text, bool substring = false) const;
    // Index of the first captured line equal to `text` at or after `from`, or -1.
    int LogIndex(std::string_view text, int from = 0, bool substring = false) const;
    int PrefInt(std::string_view key, int defaultValue = 0) const;
    std::string PrefString(std::string_view key, std::string_view defaultValue = "") const;
    std::string Tree() const;

    // Ends the run (pause, quit); the data folder stays until the harness goes.
    void Shutdown();

private:
    // Before _app, so the folder goes only after the app is gone.
    std::optional<TempFolder> _ownDir;
    App _app{RegisterScenes};
    std::filesystem::path _dataDir;
    FakeServices* _services = nullptr;
};
