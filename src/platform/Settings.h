#pragma once
// Settings of the game that are not progress: server addresses, the application key, mail and
// document addresses, ad identifiers, test IDs. Read from assets/settings.json, then overridden by
// <data>/settings.json, then by --set KEY=VALUE on the command line. Loaded once at start-up.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Settings {
public:
    // Replaces every setting. A missing or unreadable layer is logged and skipped.
    static void Load(const std::filesystem::path& assetsFile, const std::filesystem::path& dataFile,
                     const std::vector<std::pair<std::string, std::string>>& overrides = {});
    // Merges one layer of settings text over the current ones; false, with a log line naming
    // `origin`, when it is not a JSON object or is nested too deep.
    static bool Merge(std::string_view text, const std::string& origin);
    static void Set(std::string_view key, nlohmann::json value);

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    // A duration in seconds: a number not below zero, else `defaultValue`.
    static double GetSeconds(std::string_view key, double defaultValue);
    static const nlohmann::json& All();
};
