#pragma once
// A folder of a test's own in the temporary directory: made with a unique name (the prefix is
// only there to tell a leftover apart), so two test processes never share one, and removed with
// everything in it when the object goes unless Keep() was called. A test that runs the game twice
// on one data folder (a restart, a kill, two computers) keeps it inside one TempFolder.

#include <filesystem>
#include <string_view>

class TempFolder {
public:
    // Throws std::filesystem::filesystem_error when the folder cannot be made.
    explicit TempFolder(std::string_view prefix = "rovaro-test");
    ~TempFolder();
    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&& other) noexcept;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }
    // Writes `text` to `name` inside the folder, making the folders on the way; the file's path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view text) const;
    // Leaves the folder on disk after the object goes (to look at after a failure).
    void Keep() { _keep = true; }

private:
    void Remove();

    std::filesystem::path _path;
    bool _keep = false;
};
