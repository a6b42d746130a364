#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Debug.h"

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "YYYY-MM-DD HH:MM:SS.mmm " with digits where digits belong; the length of the stamp, or 0.
size_t StampLength(const std::string& line) {
    const std::string shape = "dddd-dd-dd dd:dd:dd.ddd ";
    if (line.size() < shape.size()) return 0;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool ok = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(line[i])) != 0 : line[i] == shape[i];
        if (!ok) return 0;
    }
    return shape.size();
}

// `n` characters, no two neighbours alike, so a byte copied to the wrong place shows.
std::string Distinct(size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += static_cast<char>('A' + i % 58);
    return text;
}

}  // namespace

// Lines written within one millisecond share their head; each must still carry its own level, and
// a line longer than anything written before (the buffer grows) or an empty one must come out whole,
// as must lines on each side of the lengths where short copies change their way.
TEST(DebugLog, FileLinesKeepTheirOwnLevelAndTextWhenWrittenTogether) {
    const auto dir = std::filesystem::temp_directory_path() / ("rovaro_debuglog_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string longLine(5000, 'x');
    struct Case {
        Debug::Level level;
        std::string text;
    };
    std::vector<Case> cases = {
        {Debug::Level::Info, "first"},     {Debug::Level::Info, "second"},  {Debug::Level::Warning, "careful"},
        {Debug::Level::Info, "third"},     {Debug::Level::Error, "broken"}, {Debug::Level::Error, "again"},
        {Debug::Level::Info, ""},          {Debug::Level::Info, longLine},  {Debug::Level::Warning, "last"},
    };
    for (int n : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64})
        cases.push_back({Debug::Level::Info, Distinct(static_cast<size_t>(n))});
    Debug::SetConsoleEnabled(false);
    Debug::OpenLogFile(dir / "log.txt");
    for (const Case& c : cases) {
        switch (c.level) {
            case Debug::Level::Info: Debug::Log(c.text); break;
            case Debug::Level::Warning: Debug::LogWarning(c.text); break;
            case Debug::Level::Error: Debug::LogError(c.text); break;
        }
    }
    Debug::CloseLogFile();
    Debug::SetConsoleEnabled(true);

    const std::vector<std::string> lines = ReadLines(dir / "log.txt");
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const size_t stamp = StampLength(lines[i]);
        ASSERT_GT(stamp, 0u) << "line " << i << ": " << lines[i].substr(0, 80);
        const std::string level = cases[i].level == Debug::Level::Info      ? "info "
                                  : cases[i].level == Debug::Level::Warning ? "warning "
                                                                            : "error ";
        EXPECT_EQ(lines[i].substr(stamp, level.size()), level) << "line " << i;
        EXPECT_EQ(lines[i].substr(stamp + level.size()), cases[i].text) << "line " << i;
    }
    std::filesystem::remove_all(dir);
}

// The frame's end writes the buffered lines only once they are due: right after a write a few lines
// wait, a warning takes them out at once, a full buffer goes out at the next frame's end, and a
// line left alone reaches the file once the interval has passed.
TEST(DebugLog, FrameEndWritesLinesOnceTheyAreDue) {
    const auto dir = std::filesystem::temp_directory_path() / ("rovaro_debugflush_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "log.txt";
    Debug::SetConsoleEnabled(false);
    Debug::OpenLogFile(file);
    auto lines = [&] { return ReadLines(file).size(); };

    Debug::Log("one");
    Debug::Flush();
    Debug::Log("two");
    Debug::FlushIfDue();
    EXPECT_EQ(lines(), 1u) << "a line written just after a write went out at once";
    Debug::LogWarning("three");
    EXPECT_EQ(lines(), 3u) << "a warning did not take the waiting line with it";

    const std::string chunk(1000, 'x');
    for (std::size_t n = 0; n * chunk.size() < Debug::kFlushBytes; ++n) Debug::Log(chunk);
    Debug::FlushIfDue();
    EXPECT_GT(lines(), 3u + Debug::kFlushBytes / 1100) << "a full buffer waited for the interval";

    Debug::Log("last");
    Debug::FlushIfDue();
    const std::size_t before = lines();
    std::this_thread::sleep_for(std::chrono::duration<double>(Debug::kFlushIntervalSeconds * 1.5));
    Debug::FlushIfDue();
    EXPECT_EQ(lines(), before + 1) << "a lone line did not reach the file after the interval";

    Debug::CloseLogFile();
    Debug::SetConsoleEnabled(true);
    std::filesystem::remove_all(dir);
}

TEST(DebugLog, TheFileTurnsOverAtItsLimitKeepingOneOlderFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("rovaro-log-rotate-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto log = dir / "log.txt";
    const auto older = dir / "log.txt.1";
    Debug::SetConsoleEnabled(false);
    Debug::OpenLogFile(log);
    const std::string line = Distinct(1000);
    // Three limits' worth, written out a frame's worth at a time.
    for (int round = 0; round < 3 * 1100; ++round) {
        Debug::Log(line);
        if (round % 16 == 0) Debug::Flush();
    }
    Debug::Log("the last line");
    Debug::Flush();
    Debug::CloseLogFile();
    Debug::SetConsoleEnabled(true);
    EXPECT_LE(std::filesystem::file_size(log), Debug::kRotateBytes);
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(older), Debug::kRotateBytes);
    EXPECT_GT(std::filesystem::file_size(older), Debug::kRotateBytes / 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "log.txt.2"));
    const auto lines = ReadLines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().substr(StampLength(lines.back())), "info the last line");
    // Every kept line is whole: the turn-over falls between writes, never inside a line.
    for (const auto& file : {log, older}) {
        for (const auto& kept : ReadLines(file)) EXPECT_NE(StampLength(kept), 0u) << file;
    }
    std::filesystem::remove_all(dir);
}
