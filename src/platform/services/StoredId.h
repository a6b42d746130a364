#pragma once
// A random 128-bit identifier (32 lower-case hex digits) generated once per install and kept in a
// file of the data folder, so the device ID, the local account ID and the push token stay the same
// across runs. A missing or damaged file is replaced by a new ID with a log line.

#include <filesystem>
#include <string>

class StoredId {
public:
    // The ID stored in `file`, creating it when there is none. With an empty path (no data folder)
    // the ID is new each run, with a warning.
    static std::string ReadOrCreate(const std::filesystem::path& file);
    static std::string Generate();
    static bool IsWellFormed(const std::string& id);
};
