#pragma once
// The texts of the chosen interface language, read from "Language/Rovaro_<code>" (an XML table of
// ID -> text under text/Rovaro), the font that suits the language, and the setters that put both
// on labels. Every text the player sees goes through here. One instance, created on first use on a
// node "LocalizationManager" kept across scene loads, for the whole run; a change of language
// replaces the table at once, and the screens pick it up because the change reloads the scene.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Enums.h"
#include "localization/SystemLanguage.h"
#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class Text;

class LocalizationManager : public RegisteredInstance<LocalizationManager> {
  public:
    static constexpr std::string_view kLanguagePath = "Language/Rovaro_";
    static constexpr std::string_view kLanguagePreferenceKey = "LocalizationIndex";

    static LocalizationManager& GetSharedInstance();
    static bool HasInstance() { return _instance.Get() != nullptr; }

    // Start-up: the --lang option when given, else the stored choice, else the device's language.
    void LoadStartUpLanguage();
    SystemLanguage GetCurrentSystemLanguage() const { return _currLanguage; }
    // Replaces the table and the fonts with those of `language`, and stores it as the choice. A
    // language the game does not offer shows the English texts in the built-in face.
    void LoadScript(SystemLanguage language);
    void LoadLocalFont(SystemLanguage language);
    // The face for labels whose text the caller sets itself.
    const std::string& GetCurrentFont() const { return _currLightFont; }

    // The text of `id`, or nothing (after a log line) when the table has no such ID.
    std::optional<std::string> GetLocalizedString(std::string_view id) const;
    // A missing ID leaves the label as it was.
    void SetLabelLocalization(std::string_view id, Text* label, bool isRegular) const;
    void SetLabelLocalizationWithReplace(std::string_view id, Text* label, std::string_view oldValue,
                                         std::string_view newValue, bool isRegular) const;
    void SetUIText(std::string_view text, Text* label, bool isRegular) const;

    // Texts by the IDs the game builds; empty when the ID is missing (logged like any lookup).
    std::string GetCountryName(Enums::Country country) const;
    std::string GetBuildingName(Enums::Country country, int tier) const;
    std::string GetBuildingDetail(Enums::Country country, int tier) const;
    std::string GetTreasureName(Enums::Country country, int number) const;
    std::string GetTreasureDescription(Enums::Country country, int number) const;
    std::string GetLockedTreasureDescription(Enums::Country country) const;

    // Position in the language list; a language not offered gives English's.
    int LanguageToLocalIndex(SystemLanguage language) const;
    const std::string& LanguageToLocalCode(SystemLanguage language) const;
    // The language at `index`; English for an index outside the list.
    SystemLanguage IndexToSystemLanguage(int index) const;
    const std::vector<SystemLanguage>& GetLanguageList() const { return _language; }

    // The building text ID of a country and tier ("Bd_Egypt5"), empty for a country without buildings.
    static std::string BuildingId(Enums::Country country, int tier);
    // "Collect_UK2"; the second UK visit shares the UK's collectibles.
    static std::string TreasureId(Enums::Country country, int number);
    // `text` with every `oldValue` replaced by `newValue`: how the "*" and "@" markers are filled.
    static std::string ReplaceAll(std::string text, std::string_view oldValue, std::string_view newValue);

  private:
    // Reads one language file into `table`; false, with a log line, when it cannot be used.
    static bool ReadTable(const std::string& code, std::map<std::string, std::string, std::less<>>& table);

    std::vector<SystemLanguage> _language;
    std::vector<std::string> _localCode;
    std::map<std::string, std::string, std::less<>> _scriptDictionary;
    std::string _currLightFont = "Arial.ttf";
    std::string _currRegularFont = "Arial.ttf";
    SystemLanguage _currLanguage = SystemLanguage::Unknown;
};
