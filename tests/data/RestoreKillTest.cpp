// A restore killed at each of its fsync points, one point per run: the store must then hold the
// old progress with its old flags, or the restored progress with every flag the restore sets,
// never a mix. The run is a forked child that dies (_exit, as a kill -9 would leave the files) at
// the n-th fsync; the test then reopens the store and compares.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <tuple>

#include "data/Constants.h"
#include "data/GameData.h"
#include "harness/TempFolder.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"

namespace {

constexpr int kKilled = 77;
// Armed only in a forked child: the syncs are counted (over fsync and fdatasync), and the n-th
// ends the process before it is made.
std::atomic<bool> g_counting{false};
std::atomic<int> g_killAt{0};
std::atomic<int> g_syncs{0};

int Synced(const char* name, int fd) {
    using Sync = int (*)(int);
    static const Sync realFsync = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    static const Sync realFdatasync = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    if (g_counting.load() && g_syncs.fetch_add(1) + 1 == g_killAt.load()) _exit(kKilled);
    const Sync real = name[1] == 's' ? realFsync : realFdatasync;
    return real ? real(fd) : 0;
}

}  // namespace

// The test executable's own definitions come first for the shared SQLite library.
extern "C" int fsync(int fd) { return Synced("fsync", fd); }
extern "C" int fdatasync(int fd) { return Synced("fdatasync", fd); }

namespace {

// What a restore changes: the record and every flag it sets.
using State = std::tuple<std::string, int, int, int, int, int, int>;

State Read(const std::filesystem::path& file) {
    EXPECT_TRUE(Preferences::Open(file));
    State state{Preferences::GetString(GameData::kGameDataKey), Preferences::GetInt("IsFirstPlay"),
                Preferences::GetInt("CutScene"),              Preferences::GetInt("IsPlayTutorialClear"),
                Preferences::GetInt("IsTreasureTutorialClear"), Preferences::GetInt("Treasure"),
                Preferences::GetInt("TreasureTier")};
    Preferences::Close();
    return state;
}

// Runs the restore in a child killed at fsync `killAt` (0: never); true when it was killed.
bool RestoreInChild(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, int killAt,
                    int* syncs = nullptr) {
    int pipes[2];
    if (::pipe(pipes) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipes[0]);
        Debug::SetConsoleEnabled(false);
        Debug::SetCapture(false);
        if (!Preferences::Open(file)) _exit(2);
        GameData::LoadData();
        // The treasure hunt the restored costume opens writes its keys in the same restore.
        const int listener = GameData::AddTreasureHuntOpenedListener([] {
            GameData::SetIsTreasure(true);
            GameData::SetTreasureTier(7);
        });
        g_syncs = 0;
        g_killAt = killAt;
        g_counting = true;
        const bool restored = GameData::OverwriteData(bytes);
        g_counting = false;
        GameData::RemoveTreasureHuntOpenedListener(listener);
        const int count = g_syncs.load();
        [[maybe_unused]] const auto written = ::write(pipes[1], &count, sizeof count);
        _exit(restored ? 0 : 3);
    }
    ::close(pipes[1]);
    int count = -1;
    if (::read(pipes[0], &count, sizeof count) != sizeof count) count = -1;
    ::close(pipes[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (syncs) *syncs = count;
    EXPECT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    EXPECT_TRUE(code == 0 || code == kKilled) << "the child ended with " << code;
    return code == kKilled;
}

}  // namespace

TEST(RestoreKill, EveryFsyncPointLeavesTheOldOrTheRestoredStateWhole) {
    const TempFolder dir("rovaro-restore-kill");
    const auto original = dir / "original";
    std::filesystem::create_directories(original);
    // The device: a returning player part-way through France, no tutorial flags yet.
    ASSERT_TRUE(Preferences::Open(original / "prefs.sqlite3"));
    GameData::ResetData();
    GameData::SetCountryFoundTier(1, 4);
    GameData::SaveData(false);
    Preferences::Close();
    const State old = Read(original / "prefs.sqlite3");

    // The backup: the whole journey, the treasure tutorial's costume won.
    PlayerStatistics backup;
    backup._clearCountry = Enums::Country::UK_2;
    backup._dressFoundList[1] = 1;
    const auto bytes = GameData::ObjectToByteArray(backup);

    auto fresh = [&](const std::string& name) {
        const auto folder = dir / name;
        std::filesystem::copy(original, folder, std::filesystem::copy_options::recursive);
        return folder / "prefs.sqlite3";
    };
    int total = 0;
    const auto whole = fresh("whole");
    ASSERT_FALSE(RestoreInChild(whole, bytes, 0, &total));
    const State restored = Read(whole);
    ASSERT_NE(restored, old);
    EXPECT_EQ(std::get<2>(restored), 4);  // "CutScene"
    EXPECT_EQ(std::get<4>(restored), 1);  // "IsTreasureTutorialClear"
    EXPECT_EQ(std::get<6>(restored), 7);  // "TreasureTier"
    // Without a sync to kill at, the sweep would prove nothing.
    ASSERT_GT(total, 0) << "no fsync was seen: the sweep cannot stop the restore anywhere";

    for (int point = 1; point <= total; ++point) {
        SCOPED_TRACE("killed at fsync " + std::to_string(point) + " of " + std::to_string(total));
        const auto file = fresh("kill" + std::to_string(point));
        EXPECT_TRUE(RestoreInChild(file, bytes, point));
        const State after = Read(file);
        EXPECT_TRUE(after == old || after == restored) << "a mix of the old and the restored state";
    }
}
