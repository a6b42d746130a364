// Two computers, one account: the program as a player runs it, headless with scripted input, on
// two data folders against the real backup server. The first makes an account in the sign-in
// window and plays until France opens; the second signs in, restores the backup, and both hold the
// same progress.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "harness/BackupServer.h"
#include "harness/TempFolder.h"

namespace {

std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk{};
        while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
        ::pclose(pipe);
    }
    return out;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json Dump(const std::filesystem::path& dir) {
    return nlohmann::json::parse(Shell(std::string(ROVARO_SAVE_EXE) + " --data-dir '" + dir.string() + "' dump"),
                                 nullptr, false);
}

}  // namespace

TEST(TwoComputers, AJourneyStartedOnOneContinuesOnTheOther) {
    BackupServer server;
    ASSERT_TRUE(server.running());
    const TempFolder root("rovaro-two");
    const auto first = root / "first", second = root / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    const std::string here = std::string(ROVARO_TESTS_DIR) + "/app/twocomputers/";
    std::string settings;
    for (const auto& [key, value] : server.settings()) settings += " --set " + key + "='" + value + "'";
    auto play = [&](const std::filesystem::path& dir, const std::string& input, int frames) {
        const std::string command = std::string(ROVARO_EXE) + " --headless --seed 1 --data-dir '" + dir.string() +
                                    "' --frames " + std::to_string(frames) + " --input '" + here + input + "'" +
                                    settings + " 2>&1";
        return Shell(command);
    };

    // The first computer's player is one merge away from Big Ben.
    Shell(std::string(ROVARO_SAVE_EXE) + " --data-dir '" + first.string() + "' load '" + here + "profile.json'");
    const std::string firstRun = play(first, "first.txt", 40 * 60);
    const std::string firstLog = ReadFile(first / "log.txt");
    EXPECT_NE(firstLog.find("Account: created and signed in as ada.lovelace"), std::string::npos) << firstRun;
    EXPECT_NE(firstLog.find("Data Error : True"), std::string::npos);
    EXPECT_NE(firstLog.find("ClearActionCoroutine"), std::string::npos) << "France did not open";
    const nlohmann::json a = Dump(first);
    ASSERT_TRUE(a.is_object());
    EXPECT_EQ(a["GameData"]["_clearCountry"], "UK");
    EXPECT_TRUE(std::filesystem::exists(first / "account.json"));

    const std::string secondRun = play(second, "second.txt", 10 * 60);
    const std::string secondLog = ReadFile(second / "log.txt");
    EXPECT_NE(secondLog.find("Account: signed in as ada.lovelace"), std::string::npos) << secondRun;
    EXPECT_NE(secondLog.find("Data Load Success"), std::string::npos);
    const nlohmann::json b = Dump(second);
    ASSERT_TRUE(b.is_object());
    EXPECT_EQ(a["GameData"], b["GameData"]);
    EXPECT_EQ(b["LogInType"], 1);
}
