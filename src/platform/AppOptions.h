#pragma once
// The command line of `rovaro`, parsed.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TimedFile {
    double seconds = 0;
    std::filesystem::path file;
};

struct AppOptions {
    std::filesystem::path dataDir;
    // Rebuildable files (rasterised pictures); empty keeps none.
    std::filesystem::path cacheDir;
    // The game's own files (assets/ and generated/): --share-dir, else $ROVARO_SHARE_DIR; empty
    // looks beside the program, then in the source tree.
    std::filesystem::path shareDir;
    bool headless = false;
    int frames = -1;  // -1: run until closed
    std::optional<unsigned long long> seed;
    std::string lang;
    int windowWidth = 0, windowHeight = 0;  // 0: the default for the mode
    std::filesystem::path inputFile;
    std::vector<TimedFile> shots;
    std::vector<TimedFile> dumps;
    std::vector<std::pair<std::string, std::string>> settings;
    bool help = false;
    // The game-server diagnostic screen is the only scene.
    bool diagnostic = false;
    // Tests of the runtime itself: the four scenes are registered empty, so no game code runs.
    bool bareScenes = false;

    // Parses argv; on a bad option returns nullopt and fills `error`.
    static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
    static std::string Usage();
    // $XDG_DATA_HOME/rovaro, else ~/.local/share/rovaro.
    static std::filesystem::path DefaultDataDir();
    // $XDG_CACHE_HOME/rovaro, else ~/.cache/rovaro.
    static std::filesystem::path DefaultCacheDir();
};
