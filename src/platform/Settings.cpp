#include "platform/Settings.h"


#include "platform/Debug.h"
#include "platform/Resources.h"

namespace {

constexpr std::size_t kMaxSettingsBytes = 4u << 20;

nlohmann::json& Store() {
    static nlohmann::json store = nlohmann::json::object();
    return store;
}

// Outside JSON: refused when nested deeper than the game ever writes, before anything recurses.
nlohmann::json ParseOutside(std::string_view text) {
    if (Resources::NestingDepth(text) > Resources::kMaxJsonDepth) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

void MergeFile(const std::filesystem::path& file, bool required) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (required) Debug::LogWarning("settings file missing: " + file.string());
        return;
    }
    auto text = Resources::ReadFile(file, kMaxSettingsBytes);
    if (!text) {
        Debug::LogError("settings file cannot be read, ignored: " + file.string());
        return;
    }
    Settings::Merge(*text, file.string());
}

}  // namespace

void Settings::Load(const std::filesystem::path& assetsFile, const std::filesystem::path& dataFile,
                    const std::vector<std::pair<std::string, std::string>>& overrides) {
    Store() = nlohmann::json::object();
    MergeFile(assetsFile, true);
    if (!dataFile.empty()) MergeFile(dataFile, false);
    for (const auto& [key, value] : overrides) {
        // A value that parses as JSON keeps its type (--set debug=true), anything else is a string.
        auto parsed = ParseOutside(value);
        Store()[key] = parsed.is_discarded() ? nlohmann::json(value) : parsed;
    }
}

bool Settings::Merge(std::string_view text, const std::string& origin) {
    if (Resources::NestingDepth(text) > Resources::kMaxJsonDepth) {
        Debug::LogError("settings file is nested deeper than " + std::to_string(Resources::kMaxJsonDepth) +
                        " levels, ignored: " + origin);
        return false;
    }
    auto layer = ParseOutside(text);
    if (layer.is_discarded() || !layer.is_object()) {
        Debug::LogError("settings file is not a JSON object, ignored: " + origin);
        return false;
    }
    Store().merge_patch(layer);
    return true;
}

void Settings::Set(std::string_view key, nlohmann::json value) { Store()[std::string(key)] = std::move(value); }

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    auto it = Store().find(key);
    if (it == Store().end() || !it->is_string()) return std::string(defaultValue);
    return it->get<std::string>();
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    auto it = Store().find(key);
    if (it == Store().end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
    auto it = Store().find(key);
    if (it == Store().end() || !it->is_boolean()) return defaultValue;
    return it->get<bool>();
}

const nlohmann::json& Settings::All() { return Store(); }

double Settings::GetSeconds(std::string_view key, double defaultValue) {
    const auto& all = All();
    auto it = all.find(key);
    if (it == all.end() || !it->is_number() || it->get<double>() < 0) return defaultValue;
    return it->get<double>();
}
