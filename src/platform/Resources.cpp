#include "platform/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Debug.h"

namespace {

std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots = {ROVARO_SOURCE_ASSETS_DIR, ROVARO_GENERATED_ASSETS_DIR};
    return roots;
}

// Resource paths come from content and settings: keep them inside the roots.
bool IsSafeRelative(std::string_view path) {
    std::filesystem::path p(path);
    if (p.is_absolute() || path.empty()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) { RootList() = std::move(roots); }
const std::vector<std::filesystem::path>& Resources::Roots() { return RootList(); }

std::vector<std::filesystem::path> Resources::ShareRoots(const std::filesystem::path& shareDir) {
    std::error_code ec;
    std::filesystem::path share = shareDir;
#ifndef __EMSCRIPTEN__
    if (share.empty()) {
        // /proc/self/exe names the program even when it was started through a link or from PATH.
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec || exe.empty()) return {};
        share = exe.parent_path().parent_path() / "share" / "rovaro";
    }
#endif
    if (share.empty() || !std::filesystem::is_regular_file(share / "assets" / "settings.json", ec)) return {};
    return {share / "assets", share / "generated"};
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) {
    if (!IsSafeRelative(path)) return std::nullopt;
    std::error_code ec;
    for (const auto& root : RootList()) {
        for (auto ext : extensions) {
            auto candidate = root / (std::string(path) + std::string(ext));
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file, std::size_t maxBytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        Debug::LogError("cannot read " + file.string() + ": no such file");
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Debug::LogError("cannot read " + file.string() + ": not a regular file");
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > maxBytes) {
        Debug::LogError("cannot read " + file.string() + ": " + std::to_string(size) + " bytes, more than " +
                        std::to_string(maxBytes));
        return std::nullopt;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Debug::LogError("cannot read " + file.string());
            return std::nullopt;
        }
        // Read in bounded pieces: the file may grow between the size check and the read.
        std::string text;
        char buffer[1 << 16];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            text.append(buffer, static_cast<std::size_t>(in.gcount()));
            if (text.size() > maxBytes) {
                Debug::LogError("cannot read " + file.string() + ": more than " + std::to_string(maxBytes) +
                                " bytes");
                return std::nullopt;
            }
        }
        if (in.bad()) {
            Debug::LogError("cannot read " + file.string() + ": read error");
            return std::nullopt;
        }
        return text;
    } catch (const std::exception& e) {
        Debug::LogError("cannot read " + file.string() + ": " + e.what());
        return std::nullopt;
    }
}

int Resources::NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if ((c == ']' || c == '}') && depth > 0) --depth;
    }
    return deepest;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FindFile(path, {"", ".xml", ".txt", ".json"});
    if (!file) {
        Debug::LogError("resource not found: " + std::string(path));
        return std::nullopt;
    }
    return ReadFile(*file);
}
