#pragma once
// What the whole-game benchmarks share: a fresh data folder of their own in the temporary
// directory (a unique name, so two runs at once never clash; removed when the run ends) and
// headless options on it, with the console quiet so the figures are not drowned in log lines.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AppOptions.h"
#include "platform/Debug.h"

namespace bench_detail {
struct MadeDirs {
    std::vector<std::filesystem::path> dirs;
    ~MadeDirs() {
        std::error_code ec;
        for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
    }
};
inline MadeDirs& Made() {
    static MadeDirs made;
    return made;
}
}  // namespace bench_detail

inline std::filesystem::path FreshBenchDir(std::string_view name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("cannot make a bench folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    bench_detail::Made().dirs.emplace_back(pattern);
    return pattern;
}

inline AppOptions HeadlessBenchOptions(std::string_view name, unsigned long long seed) {
    Debug::SetConsoleEnabled(false);
    AppOptions o;
    o.dataDir = FreshBenchDir(name);
    o.headless = true;
    o.seed = seed;
    return o;
}
