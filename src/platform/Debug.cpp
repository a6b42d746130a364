#include "platform/Debug.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

// glibc tells whether the process has ever started a second thread (the C++ library reads the
// same flag to keep shared pointers' counts unlocked).
#if __has_include(<sys/single_threaded.h>)
#include <sys/single_threaded.h>
#define ROVARO_KNOWS_SINGLE_THREADED 1
#else
#define ROVARO_KNOWS_SINGLE_THREADED 0
#endif

namespace Debug {
namespace {

// Lines are kept in two buffers (the console's bare text, the file's with time and level) and
// written out at a frame's end when due (see FlushIfDue), or at once for a warning or an error.
// Nothing is formatted for a sink that is off.
// Lines come almost always from the main thread and the lock is held for a few appends: a spin
// lock costs a fraction of a mutex round trip per line.
class SpinLock {
public:
    void lock() {
        // A process with one thread (a headless run) has no one to hold the lock against, and
        // the locked exchange is the dearest part of a line. No section under it starts a thread.
        if (OnlyThread()) return;
        while (_held.exchange(true, std::memory_order_acquire)) {
            while (_held.load(std::memory_order_relaxed)) std::this_thread::yield();
        }
    }
    // A plain store: also right after a lock that took nothing.
    void unlock() { _held.store(false, std::memory_order_release); }

private:
    static bool OnlyThread() {
#if ROVARO_KNOWS_SINGLE_THREADED
        return __libc_single_threaded != 0;
#else
        return false;
#endif
    }
    std::atomic<bool> _held{false};
};

double MonotonicSeconds() {
    std::timespec now{};
#ifdef CLOCK_MONOTONIC_COARSE
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0)
#endif
        clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct LogState {
    SpinLock mutex;
    std::FILE* file = nullptr;
    // The log file and how much it holds, for its rotation at kRotateBytes.
    std::filesystem::path path;
    std::size_t fileBytes = 0;
    bool consoleEnabled = true;
    bool capture = false;
    std::vector<Line> captured;
    std::string consoleBuffer;
    // The file's lines, grown once to what is written between two writes out and then reused.
    std::vector<char> fileBuffer;
    std::size_t fileSize = 0;
    // When the buffers were last written out (the coarse monotonic clock, in seconds).
    double lastFlush = 0;
    // The file's time stamp up to the second, remade when the second changes.
    std::time_t stampSecond = -1;
    char stamp[32] = {};
    std::size_t stampLength = 0;
    // The whole head of the last line ("<stamp>.mmm <level> "): the coarse clock stands still for
    // a few milliseconds, and the lines of a turn share one head.
    std::timespec headTime{-1, 0};
    Level headLevel = Level::Info;
    char head[sizeof stamp + 16] = {};
    std::size_t headLength = 0;

    void UpdateSinks() {
        detail::anySink.store(consoleEnabled || file || capture, std::memory_order_relaxed);
    }

    ~LogState() {
        FlushLocked();
        if (file) std::fclose(file);
    }

    void FlushLocked() {
        lastFlush = MonotonicSeconds();
        if (!consoleBuffer.empty()) {
            std::fwrite(consoleBuffer.data(), 1, consoleBuffer.size(), stderr);
            std::fflush(stderr);
            consoleBuffer.clear();
        }
        if (fileSize > 0 && file) {
            if (fileBytes > 0 && fileBytes + fileSize > kRotateBytes) Rotate();
            if (file) {
                std::fwrite(fileBuffer.data(), 1, fileSize, file);
                std::fflush(file);
                fileBytes += fileSize;
            }
        }
        fileSize = 0;
    }

    // The full file becomes "<name>.1" (replacing the older one) and a new one begins, so the log
    // never holds more than about twice kRotateBytes.
    void Rotate() {
        std::fclose(file);
        auto older = path;
        older += ".1";
        std::error_code ec;
        std::filesystem::rename(path, older, ec);
        file = std::fopen(path.c_str(), ec ? "ab" : "wb");
        fileBytes = 0;
        if (file && ec) fileBytes = static_cast<std::size_t>(std::max(0L, std::ftell(file)));
        UpdateSinks();
    }

    // `n` more bytes at the end of the file's buffer.
    char* GrowFileBuffer(std::size_t n) {
        if (fileSize + n > fileBuffer.size()) fileBuffer.resize(std::max(fileBuffer.size() * 2, fileSize + n));
        char* at = fileBuffer.data() + fileSize;
        fileSize += n;
        return at;
    }

    void AppendFileLine(Level level, std::string_view text) {
        // The coarse clock is a few milliseconds behind at most and costs a tenth of the precise
        // one; a turn of the board writes several lines.
        std::timespec now{};
#ifdef CLOCK_REALTIME_COARSE
        if (clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
#endif
            std::timespec_get(&now, TIME_UTC);
        if (now.tv_sec != headTime.tv_sec || now.tv_nsec != headTime.tv_nsec || level != headLevel) {
            MakeHead(now, level);
        }
        char* at = GrowFileBuffer(headLength + text.size() + 1);
        std::memcpy(at, head, headLength);
        if (!text.empty()) std::memcpy(at + headLength, text.data(), text.size());
        at[headLength + text.size()] = '\n';
    }

    void MakeHead(const std::timespec& now, Level level) {
        headTime = now;
        headLevel = level;
        const std::time_t second = now.tv_sec;
        if (second != stampSecond) {
            stampSecond = second;
            std::tm local{};
            localtime_r(&second, &local);
            stampLength = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        }
        std::memcpy(head, stamp, stampLength);
        std::size_t n = stampLength;
        const auto ms = static_cast<int>(now.tv_nsec / 1000000 % 1000);
        head[n++] = '.';
        head[n++] = static_cast<char>('0' + ms / 100);
        head[n++] = static_cast<char>('0' + ms / 10 % 10);
        head[n++] = static_cast<char>('0' + ms % 10);
        head[n++] = ' ';
        const std::string_view name = level == Level::Info      ? std::string_view("info ")
                                      : level == Level::Warning ? std::string_view("warning ")
                                                                : std::string_view("error ");
        std::memcpy(head + n, name.data(), name.size());
        headLength = n + name.size();
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(Level level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.consoleEnabled) {
        s.consoleBuffer += text;
        s.consoleBuffer += '\n';
    }
    if (s.file) s.AppendFileLine(level, text);
    if (s.capture) s.captured.push_back({level, std::string(text)});
    if (level != Level::Info) s.FlushLocked();
}

}  // namespace

void detail::WriteInfo(std::string_view text) { Write(Level::Info, text); }
void LogWarning(std::string_view text) { Write(Level::Warning, text); }
void LogError(std::string_view text) { Write(Level::Error, text); }

void OpenLogFile(const std::filesystem::path& path) {
    auto& s = State();
    std::unique_lock lock(s.mutex);
    s.FlushLocked();
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "ab");
    s.path = path;
    s.fileBytes = 0;
    if (s.file && std::fseek(s.file, 0, SEEK_END) == 0) s.fileBytes = static_cast<std::size_t>(std::max(0L, std::ftell(s.file)));
    s.UpdateSinks();
    if (!s.file) {
        int error = errno;
        lock.unlock();
        LogError("log file " + path.string() + " cannot be opened: Failed opening file " + path.string() +
                 " for writing: " + std::strerror(error));
    }
}

void CloseLogFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.FlushLocked();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.UpdateSinks();
}

void Flush() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.FlushLocked();
}

void FlushIfDue() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fileSize == 0 && s.consoleBuffer.empty()) return;
    if (s.fileSize + s.consoleBuffer.size() < kFlushBytes &&
        MonotonicSeconds() - s.lastFlush < kFlushIntervalSeconds)
        return;
    s.FlushLocked();
}

void SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.FlushLocked();
    s.consoleEnabled = enabled;
    s.UpdateSinks();
}

void SetCapture(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capture = enabled;
    s.UpdateSinks();
}
const std::vector<Line>& Captured() { return State().captured; }
void ClearCaptured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captured.clear();
}

bool HasCaptured(std::string_view text, bool substring) {
    for (const auto& line : State().captured) {
        if (substring ? line.text.find(text) != std::string::npos : line.text == text) return true;
    }
    return false;
}

}  // namespace Debug
