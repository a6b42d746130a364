#pragma once
// What the game knows of the running application: its data folder, whether it runs headless, the
// target frame rate, and the request to quit.

#include <filesystem>
#include <string>

class Application {
public:
    static const std::filesystem::path& persistentDataPath() { return _dataPath; }
    static bool isHeadless() { return _headless; }
    static bool isPaused() { return _paused; }
    static int targetFrameRate;
    // Ends the run after this frame (the phone's app quit).
    static void Quit() { _quitRequested = true; }
    static bool quitRequested() { return _quitRequested; }

    // ---- main loop ----
    static void Setup(std::filesystem::path dataPath, bool headless) {
        _dataPath = std::move(dataPath);
        _headless = headless;
        _quitRequested = false;
        _paused = false;
    }
    static void SetPaused(bool paused) { _paused = paused; }
    static void ClearQuit() { _quitRequested = false; }

private:
    static inline std::filesystem::path _dataPath;
    static inline bool _headless = true;
    static inline bool _quitRequested = false;
    static inline bool _paused = false;
};
