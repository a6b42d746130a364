#include "platform/Debug.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace Debug {
namespace {

struct LogState {
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
    std::shared_ptr<spdlog::logger> logger;
    bool consoleEnabled = true;
    bool capture = false;
    std::vector<Line> captured;

    LogState() {
        console->set_pattern("%v");
        Rebuild();
    }
    void Rebuild() {
        std::vector<spdlog::sink_ptr> sinks;
        if (consoleEnabled) sinks.push_back(console);
        if (file) sinks.push_back(file);
        logger = std::make_shared<spdlog::logger>("rovaro", sinks.begin(), sinks.end());
        logger->set_level(spdlog::level::info);
        // Warnings and errors reach the file at once; the rest is flushed once a frame.
        logger->flush_on(spdlog::level::warn);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(Level level, std::string_view text) {
    auto& s = State();
    switch (level) {
        case Level::Info: s.logger->info(text); break;
        case Level::Warning: s.logger->warn(text); break;
        case Level::Error: s.logger->error(text); break;
    }
    if (s.capture) s.captured.push_back({level, std::string(text)});
}

}  // namespace

void Log(std::string_view text) { Write(Level::Info, text); }
void LogWarning(std::string_view text) { Write(Level::Warning, text); }
void LogError(std::string_view text) { Write(Level::Error, text); }

void OpenLogFile(const std::filesystem::path& path) {
    auto& s = State();
    try {
        s.file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    } catch (const spdlog::spdlog_ex& e) {
        s.file.reset();
        s.logger->error(std::string("log file ") + path.string() + " cannot be opened: " + e.what());
    }
    s.Rebuild();
}

void CloseLogFile() {
    State().file.reset();
    State().Rebuild();
}

void Flush() { State().logger->flush(); }

void SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
    State().Rebuild();
}

void SetCapture(bool enabled) { State().capture = enabled; }
const std::vector<Line>& Captured() { return State().captured; }
void ClearCaptured() { State().captured.clear(); }

bool HasCaptured(std::string_view text, bool substring) {
    for (const auto& line : State().captured) {
        if (substring ? line.text.find(text) != std::string::npos : line.text == text) return true;
    }
    return false;
}

}  // namespace Debug
