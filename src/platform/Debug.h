#pragma once
// The game's log. Every line goes to stderr (unless silenced) and to <data>/log.txt once the data
// folder is known; tests can capture lines to assert on them. Lines are the behaviour's own words.

#include <atomic>
#include <cstddef>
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

// Opens (appending) the log file; earlier lines stay on stderr only. A file that would grow past
// kRotateBytes is renamed to "<path>.1" (replacing the one before) and a new one begins.
inline constexpr std::size_t kRotateBytes = 1u << 20;
void OpenLogFile(const std::filesystem::path& path);
void CloseLogFile();
// Writes buffered lines out now.
void Flush();
// Writes buffered lines out when kFlushIntervalSeconds have passed since the last write or
// kFlushBytes have gathered; the main loop calls it at the end of each frame. A write per frame
// is a system call whose kernel work pushes the game's own data out of the caches. Warnings and
// errors are written at once with everything before them.
inline constexpr double kFlushIntervalSeconds = 0.25;
inline constexpr std::size_t kFlushBytes = 16 * 1024;
void FlushIfDue();
void SetConsoleEnabled(bool enabled);

// While capturing, every line is also kept in memory for tests and the harness.
void SetCapture(bool enabled);
const std::vector<Line>& Captured();
void ClearCaptured();
// True if a captured line equals `text` exactly (or contains it, when `substring`).
bool HasCaptured(std::string_view text, bool substring = false);

}  // namespace Debug
