#pragma once
// The game's persistent key-value store (ints and strings), kept in <data>/prefs.sqlite3 in one
// table prefs(key TEXT PRIMARY KEY, value). Every write is committed before the call returns, so a
// process killed at any moment leaves the file intact with every returned write readable.
// Opened once at start-up and closed at quit; all calls run on the game thread.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Preferences {
public:
    // Opens (creating when needed) the store file. Returns false, with a log line, when it cannot;
    // the store then keeps values in memory for this run only.
    static bool Open(const std::filesystem::path& file);
    static void Close();
    // Called after every write once it is committed (a page copies the file on to its lasting
    // storage); set by that platform's backend at start.
    static void SetAfterWrite(void (*afterWrite)());
    static bool IsOpen();
    // The store file that the last Open could not use (the values then live for this run only;
    // the file is left untouched); empty after an Open that succeeded.
    static std::filesystem::path UnreadableFile();

    // A value stored with the other type reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    // What a key holds, with its bytes (a number as its text), whatever its SQLite type: for the
    // records, which must not be taken for absent when a hand or another tool stored them as a
    // BLOB or a number.
    enum class Stored { Absent, Text, Blob, Other };
    static Stored GetStored(std::string_view key, std::string& bytes);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes between these land together in one transaction (the save tool's load); a failed
    // commit rolls all of them back and returns false.
    static void BeginBatch();
    static bool CommitBatch();

    // While one lives, writes are committed without waiting for the disk: they survive a killed
    // process (the WAL is in the system's hands) but not a power cut. For data written so often
    // that the wait would cost a frame, and that a later full write makes durable again.
    class CrashSafeWrites {
      public:
        CrashSafeWrites();
        ~CrashSafeWrites();
        CrashSafeWrites(const CrashSafeWrites&) = delete;
        CrashSafeWrites& operator=(const CrashSafeWrites&) = delete;
    };

    // Every key, sorted; for the save tool and tests.
    static std::vector<std::string> Keys();

    // Every key with what it holds, sorted, read in one statement (one read transaction): for the
    // save tool's dump. `number` is set for an integer that fits an int.
    struct Entry {
        std::string_view key;
        Stored stored;
        const int* number;
        std::string_view bytes;
    };
    static void ForEach(const std::function<void(const Entry&)>& visit);
};
