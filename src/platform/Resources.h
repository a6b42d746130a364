#pragma once
// Finds and loads resources by the game's resource paths ("Language/Rovaro_en",
// "Sounds/New_Sound/UI_BUTTON_TOUCH"), searched in assets/ and then in the build's generated
// assets. A missing resource logs one line and yields an empty result; nothing here throws.
// Loaders for sprites, sounds and fonts live with their backends and use FindFile.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Resources {
public:
    // Search roots, first wins. Defaults to the source assets and the generated assets.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    // The roots of an installed game: `shareDir`'s assets/ and generated/ when it is given, else
    // those of <prefix>/share/rovaro beside the running program (<prefix>/games/rovaro). Empty when
    // the folder holds no game (no assets/settings.json): the caller keeps the source tree's.
    static std::vector<std::filesystem::path> ShareRoots(const std::filesystem::path& shareDir);

    // The first file named `path` plus one of `extensions` ("" for the path as given) under a root.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions);
    // A text resource ("Language/Rovaro_en" finds Language/Rovaro_en.xml or .txt or .json).
    static std::optional<std::string> LoadText(std::string_view path);
    // Every file the game reads goes through here.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    // JSON from outside (settings, the save tool) nested deeper than this is refused before parsing:
    // the library's merge, dump and compare recurse.
    static constexpr int kMaxJsonDepth = 64;
    // Reads a whole regular file of at most `maxBytes`; empty optional (and one log line) when it
    // cannot: missing, a folder, too large, a read error. Never throws.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                               std::size_t maxBytes = kMaxFileBytes);
    // Deepest nesting of [ and { in a JSON text, outside strings; linear and without recursion.
    static int NestingDepth(std::string_view text);
};
