#pragma once
#include <cstdint>
// The running application: boots the runtime (data folder, log, settings, preferences, random
// seed, window or headless picture, scenes), steps frames in a fixed order, and shuts down as a
// phone does with an app closed from the background (pause, then quit). The windowed program and
// the test harness both drive it; the game code never knows which. It knows nothing of the game:
// the caller hands it the scenes.

#include <functional>
#include <memory>
#include <vector>

#include "platform/AppOptions.h"
#include "platform/IdleRest.h"
#include "platform/Math.h"
#include "platform/ScriptedInput.h"

struct SDL_Window;
class RenderDevice;

class App {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    // While the window shows a still screen, or rests (IdleRest), the game steps once per this
    // many frame times; while only endless ambient motion runs and no input came for a while,
    // once per kAmbientFrames.
    static constexpr int kIdleFrames = 4;
    // Held (flock) in the data folder while a game runs on it.
    static constexpr const char* kLockFileName = "rovaro.lock";
    static constexpr int kAmbientFrames = 3;
    static constexpr double kAmbientAfterSeconds = 3.0;

    // Adds the program's scenes to the SceneManager as the run boots; scene 0 is loaded first.
    using SceneRegistration = std::function<void(const AppOptions&)>;

    explicit App(SceneRegistration registerScenes = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False, with a log line, when the run cannot start (no data folder, no window).
    bool Boot(const AppOptions& options);
    // Frames until the window closes, the game quits or --frames is reached. Returns the exit code.
    int Run();
    // One frame of `delta` game seconds.
    void Frame(double delta = kFixedStep);
    // Pauses (OnApplicationPause(true)), quits (OnApplicationQuit) and frees everything.
    void Shutdown();

    void SetPaused(bool paused);
    // The window's loop lets an idle screen's decoration rest (on by default in a window; a
    // headless run turns it on to check the rule, with no picture drawn).
    void SetIdleRest(bool on);
    const IdleRest& idleRest() const { return _idle; }
    // Whether the last frame was (windowed) or would have been (headless) drawn, and how many
    // frame times the loop waits before the next step.
    bool lastFrameDrawn() const { return _lastDrawn; }
    int pace() const { return _pace; }
    bool isRunning() const { return _booted && !_closeRequested; }
    // Window pixels (y down) to screen pixels (y up), as scripted input and tests give them.
    Vector2 WindowToScreen(Vector2 windowPixel) const;
    RenderDevice* renderDevice() const { return _render.get(); }
    ScriptedInput& scriptedInput() { return _script; }
    const AppOptions& options() const { return _options; }
    // Renders now and saves the frame.
    bool SaveShot(const std::filesystem::path& png);
    // The window's events since the last call (a loop of its own, as the browser's, calls it).
    void PollWindowEvents();

private:
    void HandleTimedOutputs();
    void UpdateScreenSize();

    SceneRegistration _registerScenes;
    AppOptions _options;
    bool _booted = false;
    // The open lock file of the data folder while booted, else -1.
    int _folderLock = -1;
    bool _closeRequested = false;
    bool _sdlVideo = false;
    // Windowed: draw the next frame whatever the screen's fingerprint says (input, a window event).
    bool _mustDraw = true;
    int _pace = 1;  // frame times per step of the windowed loop
    bool _idleRestOn = false;
    IdleRest _idle;
    bool _lastDrawn = false;
    bool _wasResting = false;
    uint64_t _lastSignature = 0;
    SDL_Window* _window = nullptr;
    std::unique_ptr<RenderDevice> _render;
    ScriptedInput _script;
    std::vector<TimedFile> _shots, _dumps;
    int _windowWidth = 0, _windowHeight = 0;
};
