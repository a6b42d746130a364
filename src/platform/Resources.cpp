#include "platform/Resources.h"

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

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("cannot read " + file.string());
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return std::move(out).str();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = FindFile(path, {"", ".xml", ".txt", ".json"});
    if (!file) {
        Debug::LogError("resource not found: " + std::string(path));
        return std::nullopt;
    }
    return ReadFile(*file);
}
