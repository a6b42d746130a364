#include "localization/LocalizationManager.h"

#include "localization/LanguageTable.h"


#include "data/GameText.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kBuiltInFont = "Arial.ttf";

const char* FontFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Korean:
            return "Fonts/BMDOHYEON_ttf";
        case SystemLanguage::Japanese:
            return "Fonts/NotoSansJP-Bold";
        case SystemLanguage::English:
        case SystemLanguage::French:
        case SystemLanguage::German:
        case SystemLanguage::Spanish:
            return "Fonts/Roboto-Medium";
        default:
            return kBuiltInFont;
    }
}

bool HasBuildings(Enums::Country country) {
    int slot = static_cast<int>(country);
    return slot >= 0 && slot < 8;
}

}  // namespace

LocalizationManager& LocalizationManager::GetSharedInstance() {
    if (!_instance) {
        Node& node = Node::Create("LocalizationManager");
        Node::DontDestroyOnLoad(node);
        LocalizationManager& manager = node.AddComponent<LocalizationManager>();
        // The order is the game's language index: the title logos, the language buttons and
        // Constants::LANGUAGE_INDEX follow it.
        manager._language = {SystemLanguage::Korean,
                             SystemLanguage::English,
                             SystemLanguage::Japanese,
                             SystemLanguage::ChineseSimplified,
                             SystemLanguage::ChineseTraditional,
                             SystemLanguage::German,
                             SystemLanguage::Spanish,
                             SystemLanguage::French};
        manager._localCode = {"ko", "en", "ja", "zh-Hans", "zh-Hant", "de", "es", "fr"};
        int stored = Preferences::GetInt(kLanguagePreferenceKey, -1);
        manager._currLanguage = stored == -1 ? SystemLanguage::Unknown : SystemLanguages::FromNumber(stored);
    }
    return *_instance.Get();
}

namespace {
std::string KnownCodes() {
    std::string list;
    for (const char* code : {"ko", "en", "ja", "zh-Hans", "zh-Hant", "de", "es", "fr"}) {
        list += (list.empty() ? "" : ", ") + std::string(code);
    }
    return list;
}
}  // namespace

void LocalizationManager::LoadStartUpLanguage() {
    std::string option = Settings::GetString("lang");
    const SystemLanguage asked = option.empty() ? SystemLanguage::Unknown : SystemLanguages::FromLocaleCode(option);
    if (!option.empty() && asked == SystemLanguage::Unknown) {
        Debug::LogWarning("--lang '" + option + "' is not one of the game's languages (" + KnownCodes() +
                          "); the stored or the device's language is used");
    }
    if (asked != SystemLanguage::Unknown) {
        LoadScript(asked);
    } else if (_currLanguage == SystemLanguage::Unknown) {
        LoadScript(SystemLanguages::DeviceLanguage());
    } else {
        LoadScript(_currLanguage);
    }
}

void LocalizationManager::LoadScript(SystemLanguage language) {
    _scriptDictionary.clear();
    Debug::Log(std::string("LoadScript : ") + SystemLanguages::Name(language));
    Preferences::SetInt(kLanguagePreferenceKey, static_cast<int>(language));
    _currLanguage = language;
    LoadLocalFont(language);
    const std::string& code = LanguageToLocalCode(language);
    Debug::Log(code);

    std::map<std::string, std::string, std::less<>> table;
    const std::string& english = LanguageToLocalCode(SystemLanguage::English);
    if (!ReadTable(code, table) && code != english) {
        Debug::LogError("LoadScript : showing the English texts instead of " + code);
        table.clear();
        ReadTable(english, table);
    }
    _scriptDictionary = std::move(table);
}

bool LocalizationManager::ReadTable(const std::string& code,
                                    std::map<std::string, std::string, std::less<>>& table) {
    std::string path = std::string(kLanguagePath) + code;
    auto source = Resources::LoadText(path);
    if (!source) return false;  // Resources has logged the missing file
    return LanguageTable::Parse(*source, path, table);
}

void LocalizationManager::LoadLocalFont(SystemLanguage language) {
    _currLightFont = FontFor(language);
    _currRegularFont = _currLightFont;
    Debug::Log(std::string("LoadLocalFont : ") + SystemLanguages::Name(language));
}

std::optional<std::string> LocalizationManager::GetLocalizedString(std::string_view id) const {
    auto it = _scriptDictionary.find(id);
    if (it == _scriptDictionary.end()) {
        Debug::LogWarning("ID does not exist. : " + std::string(id));
        return std::nullopt;
    }
    return it->second;
}

void LocalizationManager::SetLabelLocalization(std::string_view id, Text* label, bool isRegular) const {
    if (!label) {
        Debug::LogWarning("SetLabelLocalization : no label for " + std::string(id));
        return;
    }
    auto it = _scriptDictionary.find(id);
    if (it == _scriptDictionary.end()) {
        if (id.empty()) {
            Debug::LogWarning("ID does not exist : strId Empty ");
        } else {
            Debug::LogWarning("ID does not exist : " + std::string(id) + " " + label->node().name());
        }
        return;
    }
    label->SetText(it->second);
    label->font = isRegular ? _currRegularFont : _currLightFont;
}

void LocalizationManager::SetLabelLocalizationWithReplace(std::string_view id, Text* label,
                                                          std::string_view oldValue,
                                                          std::string_view newValue, bool isRegular) const {
    if (!label) {
        Debug::LogWarning("SetLabelLocalizationWithReplace : no label for " + std::string(id));
        return;
    }
    auto it = _scriptDictionary.find(id);
    if (it == _scriptDictionary.end()) {
        Debug::LogWarning("ID does not exist : " + std::string(id) + " " + label->node().name());
        return;
    }
    label->SetText(ReplaceAll(it->second, oldValue, newValue));
    label->font = isRegular ? _currRegularFont : _currLightFont;
}

void LocalizationManager::SetUIText(std::string_view text, Text* label, bool isRegular) const {
    if (!label) return;
    label->SetText(text);
    label->font = isRegular ? _currRegularFont : _currLightFont;
}

std::string LocalizationManager::GetCountryName(Enums::Country country) const {
    return GetLocalizedString("Country_" + std::to_string(static_cast<int>(country))).value_or("");
}

std::string LocalizationManager::BuildingId(Enums::Country country, int tier) {
    if (!HasBuildings(country)) return "";
    return GameText::_buildingKey[static_cast<int>(country)] + std::to_string(tier);
}

std::string LocalizationManager::GetBuildingName(Enums::Country country, int tier) const {
    std::string id = BuildingId(country, tier);
    if (id.empty()) {
        Debug::LogWarning("GetBuildingName : no buildings for country " +
                          std::to_string(static_cast<int>(country)));
        return "";
    }
    return GetLocalizedString(id).value_or("");
}

std::string LocalizationManager::GetBuildingDetail(Enums::Country country, int tier) const {
    std::string id = BuildingId(country, tier);
    if (id.empty()) {
        Debug::LogWarning("GetBuildingDetail : no buildings for country " +
                          std::to_string(static_cast<int>(country)));
        return "";
    }
    return GetLocalizedString(id + "_Info").value_or("");
}

std::string LocalizationManager::TreasureId(Enums::Country country, int number) {
    if (country == Enums::Country::UK_2) country = Enums::Country::UK;
    return std::string("Collect_") + Enums::CountryName(country) + std::to_string(number);
}

std::string LocalizationManager::GetTreasureName(Enums::Country country, int number) const {
    return GetLocalizedString(TreasureId(country, number)).value_or("");
}

std::string LocalizationManager::GetTreasureDescription(Enums::Country country, int number) const {
    return GetLocalizedString(TreasureId(country, number) + "_Info").value_or("");
}

std::string LocalizationManager::GetLockedTreasureDescription(Enums::Country country) const {
    return ReplaceAll(GetLocalizedString("Collect_None_Info").value_or(""), "*", GetCountryName(country));
}

std::string LocalizationManager::ReplaceAll(std::string text, std::string_view oldValue,
                                            std::string_view newValue) {
    if (oldValue.empty()) return text;
    for (size_t at = text.find(oldValue); at != std::string::npos;
         at = text.find(oldValue, at + newValue.size()))
        text.replace(at, oldValue.size(), newValue);
    return text;
}

int LocalizationManager::LanguageToLocalIndex(SystemLanguage language) const {
    for (size_t i = 0; i < _language.size(); ++i) {
        if (_language[i] == language) return static_cast<int>(i);
    }
    for (size_t i = 0; i < _language.size(); ++i) {
        if (_language[i] == SystemLanguage::English) return static_cast<int>(i);
    }
    return 0;
}

const std::string& LocalizationManager::LanguageToLocalCode(SystemLanguage language) const {
    return _localCode.at(static_cast<size_t>(LanguageToLocalIndex(language)));
}

SystemLanguage LocalizationManager::IndexToSystemLanguage(int index) const {
    if (index < 0 || index >= static_cast<int>(_language.size())) return SystemLanguage::English;
    return _language[static_cast<size_t>(index)];
}
