#pragma once
// The game's log. Every line goes to stderr (unless silenced) and to <data>/log.txt once the data
// folder is known; tests can capture lines to assert on them. Lines are the behaviour's own words.

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Debug {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

namespace detail {
// Whether any sink (console, file, capture) is on: with none, an info line is dropped before the
// call that would format it.
inline std::atomic<bool> anySink{true};
void WriteInfo(std::string_view text);
}  // namespace detail

inline void Log(std::string_view text) {
    if (detail::anySink.load(std::memory_order_relaxed)) detail::WriteInfo(text);
}
void LogWarning(std::string_view text);
void LogError(std::string_view text);

// Opens (appending) the log file; earlier lines stay on stderr only.
void OpenLogFile(const std::filesystem::path& path);
void CloseLogFile();
// Writes buffered lines out; the main loop calls it once a frame.
void Flush();
void SetConsoleEnabled(bool enabled);

// While capturing, every line is also kept in memory for tests and the harness.
void SetCapture(bool enabled);
const std::vector<Line>& Captured();
void ClearCaptured();
// True if a captured line equals `text` exactly (or contains it, when `substring`).
bool HasCaptured(std::string_view text, bool substring = false);

}  // namespace Debug
