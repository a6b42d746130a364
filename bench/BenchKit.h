#pragma once
// What the whole-game benchmarks share: a fresh data folder in the temporary directory and
// headless options on it, with the console quiet so the figures are not drowned in log lines.

#include <filesystem>
#include <string_view>

#include "platform/AppOptions.h"
#include "platform/Debug.h"

inline std::filesystem::path FreshBenchDir(std::string_view name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline AppOptions HeadlessBenchOptions(std::string_view name, unsigned long long seed) {
    Debug::SetConsoleEnabled(false);
    AppOptions o;
    o.dataDir = FreshBenchDir(name);
    o.headless = true;
    o.seed = seed;
    return o;
}
