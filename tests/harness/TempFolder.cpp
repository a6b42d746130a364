#include "harness/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

TempFolder::TempFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    _path = pattern;
}

TempFolder::~TempFolder() { Remove(); }

TempFolder::TempFolder(TempFolder&& other) noexcept
    : _path(std::exchange(other._path, {})), _keep(std::exchange(other._keep, false)) {}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
    if (this != &other) {
        Remove();
        _path = std::exchange(other._path, {});
        _keep = std::exchange(other._keep, false);
    }
    return *this;
}

void TempFolder::Remove() {
    if (_path.empty() || _keep) return;
    std::error_code ec;  // a folder someone else already removed is fine
    std::filesystem::remove_all(_path, ec);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& name, std::string_view text) const {
    const auto file = _path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::filesystem::filesystem_error("cannot write", file, std::make_error_code(std::errc::io_error));
    return file;
}
