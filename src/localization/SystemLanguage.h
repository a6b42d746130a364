#pragma once
// The languages a device can report as its system language, numbered as the phone runtime numbers
// them (the numbers are what "LocalizationIndex" stores, so they never change), with Unknown for
// "none chosen". SystemLanguages names them, reads locale codes ("ko", "ja_JP.UTF-8", "zh-Hant")
// and tells which language this desktop reports: the --lang option when given, else the locale.

#include <string>
#include <string_view>

enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

class SystemLanguages {
  public:
    // "Korean", "ChineseSimplified", "Unknown".
    static const char* Name(SystemLanguage language);
    // The language stored under `number`, or Unknown for a number no language has.
    static SystemLanguage FromNumber(int number);
    // A locale or resource code: "en", "en_GB.UTF-8", "zh-Hans", "zh_TW", "pt-BR". Chinese without
    // a script or region reads as Simplified; "C" and "POSIX" read as English; anything else
    // unrecognised is Unknown.
    static SystemLanguage FromLocaleCode(std::string_view code);
    // What this device reports: the "lang" setting (--lang) when set, else LC_ALL, LC_MESSAGES or
    // LANG, else English.
    static SystemLanguage DeviceLanguage();
};
