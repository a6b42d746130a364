/*
 * Tests a key and value store kept in an SQLite file: types and defaults, reopening, the fallback
 * to memory when the file cannot be opened, and what is left when a writing process is killed.
 * Preferences is reached through static calls and so shares its state between tests; the fixture
 * closes it after each one and gives each its own folder. Log capture is on meanwhile, so a test
 * can look for a reported error.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "harness/TempFolder.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"

namespace {

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _file = _dir / "prefs.sqlite3";
        Debug::SetCapture(true);
        // Lines left by an earlier test could otherwise satisfy HasCaptured.
        Debug::ClearCaptured();
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the database is closed before _dir
        // goes.
        Preferences::Close();
        Debug::SetCapture(false);
    }

    TempFolder _dir{"rovaro-prefs"};
    std::filesystem::path _file;
};

// Uses SQLite directly, apart from Preferences. It returns "ok" or the first problem found, and
// "cannot open" also stands for a check that could not run.
std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // Copied into the string here, because the column text is freed with the statement.
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    // A failed open usually still leaves a handle that has to be closed; closing null does
    // nothing.
    sqlite3_close(db);
    return result;
}

// The text depends on i throughout: Blob(27) is "27" and 3000 times 'b'. A mix of two writes would
// equal neither value.
std::string Blob(int i) {
    return std::to_string(i) + std::string(3000, 'a' + i % 26);
}

}  // namespace

TEST_F(PreferencesTest, ValuesRoundTripAndSurviveReopen) {
    ASSERT_TRUE(Preferences::Open(_file));
    // Pasted into a statement, the quote would end the literal, so this must come back as plain
    // text, both as key and in the list.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    Preferences::SetInt("Count", -42);
    Preferences::SetString(hostile, "y\"'\n");
    Preferences::SetString("Empty", "");
    Preferences::SetInt("Count", 7);  // overwrite keeps one row
    Preferences::Close();

    ASSERT_TRUE(Preferences::Open(_file));
    EXPECT_EQ(Preferences::GetInt("Count"), 7);
    EXPECT_EQ(Preferences::GetString(hostile), "y\"'\n");
    EXPECT_TRUE(Preferences::HasKey("Empty"));
    // A stored empty string counts as a value, so the default is not used.
    EXPECT_EQ(Preferences::GetString("Empty", "default"), "");
    // Keys come sorted, not in the order written: "Empty" was set last.
    EXPECT_EQ((Preferences::Keys()), (std::vector<std::string>{"Count", "Empty", hostile}));
}

TEST_F(PreferencesTest, OtherTypeAndMissingKeyReadAsDefault) {
    ASSERT_TRUE(Preferences::Open(_file));
    Preferences::SetInt("Number", 5);
    Preferences::SetString("Text", "12");
    // Types are not converted: the text "12" read as a number gives the default 3.
    EXPECT_EQ(Preferences::GetString("Number", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("Text", 3), 3);
    EXPECT_EQ(Preferences::GetInt("Missing", 9), 9);
    EXPECT_FALSE(Preferences::HasKey("Missing"));

    Preferences::DeleteKey("Number");
    EXPECT_FALSE(Preferences::HasKey("Number"));
    EXPECT_TRUE(Preferences::HasKey("Text"));
    Preferences::DeleteAll();
    EXPECT_TRUE(Preferences::Keys().empty());
}

TEST_F(PreferencesTest, UnopenableFileFallsBackToMemoryAndLeavesDamagedFileAlone) {
    const std::string garbage(4096, '\x5a');
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // Open looks at it.
    std::ofstream(_file, std::ios::binary) << garbage;
    EXPECT_FALSE(Preferences::Open(_file));
    EXPECT_FALSE(Preferences::IsOpen());
    EXPECT_TRUE(Debug::HasCaptured("Preferences: cannot open", true));

    Preferences::SetInt("Count", 3);
    Preferences::SetString("Name", "n");
    EXPECT_EQ(Preferences::GetInt("Count"), 3);
    EXPECT_EQ(Preferences::GetInt("Name", -1), -1);
    EXPECT_EQ(Preferences::Keys(), (std::vector<std::string>{"Count", "Name"}));

    // Read after the writes above, so any of them reaching the file would show.
    std::ifstream in(_file, std::ios::binary);
    std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, garbage);
    EXPECT_FALSE(Preferences::Open(_dir.path()));  // a folder is no database either
}

// A child writes in a loop and reports each write that returned; it is killed at a random moment.
// The file must then pass integrity_check and hold the last reported write.
TEST_F(PreferencesTest, KilledWriterLeavesIntactFileWithEveryReturnedWrite) {
    std::mt19937 random(12345);
    for (int round = 0; round < 4; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        // Preferences must be closed in the parent at this point, as an SQLite connection may not
        // be carried across a fork.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            Debug::SetConsoleEnabled(false);
            // _exit leaves the child without running the test framework's cleanup or flushing
            // buffers copied from the parent.
            if (!Preferences::Open(_file)) _exit(2);
            // Later rounds count on from what the killed writers before them left in the same
            // file.
            int start = Preferences::GetInt("Counter");
            for (int i = start + 1; i < start + 1000000; ++i) {
                Preferences::SetInt("Counter", i);
                Preferences::SetString("Blob", Blob(i));
                // Sent only after both writes have returned, so a number the parent reads stands
                // for a finished pair.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
            _exit(0);
        }
        // While the parent held this end open, the draining loop after the kill would never see
        // the end of the pipe and would hang.
        close(pipeFds[1]);
        const int reportsBeforeKill = std::uniform_int_distribution<int>(5, 120)(random);
        int last = -1;
        int value;
        for (int got = 0; got < reportsBeforeKill && read(pipeFds[0], &value, sizeof value) == sizeof value;
             ++got) {
            last = value;
        }
        // Some microseconds into the next write.
        usleep(std::uniform_int_distribution<int>(0, 3000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports may still be waiting in the pipe after the child is dead; the loop below reads
        // them, so last is truly the final one.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) last = value;
        close(pipeFds[0]);
        ASSERT_GT(last, 0) << "round " << round;

        EXPECT_EQ(IntegrityCheck(_file), "ok") << "round " << round;
        ASSERT_TRUE(Preferences::Open(_file));
        // If 50 was reported last, counter and blob may be 50 and 50, 51 and 50, or 51 and 51,
        // depending on where the kill fell. A blob ahead of its counter would mean the writes were
        // kept out of order.
        const int counter = Preferences::GetInt("Counter");
        EXPECT_TRUE(counter == last || counter == last + 1)
            << "last reported " << last << ", read " << counter;
        const std::string blob = Preferences::GetString("Blob");
        EXPECT_TRUE(blob == Blob(last) || (counter == last + 1 && blob == Blob(last + 1)))
            << "round " << round << ", last reported " << last;
        Preferences::Close();
    }
}
