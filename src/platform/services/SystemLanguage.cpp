#include "platform/services/SystemLanguage.h"

#include <array>
#include <string>

namespace {

constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans", "Arabic",     "Basque",        "Belarusian", "Bulgarian", "Catalan",
    "Chinese",   "Czech",      "Danish",        "Dutch",      "English",   "Estonian",
    "Faroese",   "Finnish",    "French",        "German",     "Greek",     "Hebrew",
    "Hungarian", "Icelandic",  "Indonesian",    "Italian",    "Japanese",  "Korean",
    "Latvian",   "Lithuanian", "Norwegian",     "Polish",     "Portuguese", "Romanian",
    "Russian",   "SerboCroatian", "Slovak",     "Slovenian",  "Spanish",   "Swedish",
    "Thai",      "Turkish",    "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown"};

struct Code {
    std::string_view iso;
    SystemLanguage language;
};

// ISO 639-1 codes, with the old ones glibc still knows (iw, in) and the Norwegian and
// Serbo-Croatian variants.
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},      {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},      {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},      {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},   {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},     {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},     {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},   {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},  {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},     {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},     {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    auto i = static_cast<int>(language);
    return (i >= 0 && i < static_cast<int>(kNames.size())) ? kNames[i] : "Unknown";
}

SystemLanguage SystemLanguageFromNumber(int number) {
    return (number >= 0 && number <= static_cast<int>(SystemLanguage::Unknown)) ? static_cast<SystemLanguage>(number)
                                                                                 : SystemLanguage::Unknown;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], also with '-' as BCP 47 writes it.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return SystemLanguage::English;
    const auto cut = locale.find_first_of("_-");
    const std::string iso = Lower(locale.substr(0, cut));
    const std::string rest = cut == std::string_view::npos ? std::string() : Lower(locale.substr(cut + 1));
    if (iso == "zh") {
        const bool traditional = rest.starts_with("tw") || rest.starts_with("hk") || rest.starts_with("mo") ||
                                 rest.starts_with("hant");
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    for (const auto& code : kCodes) {
        if (code.iso == iso) return code.language;
    }
    return SystemLanguage::Unknown;
}
