#pragma once
// The languages a device can report as its system language, numbered as the phone runtime numbers
// them (the numbers are what "LocalizationIndex" stores, so they never change), with Unknown for
// "none chosen". SystemLanguages names them, reads locale codes ("ko", "ja_JP.UTF-8", "zh-Hant")
// and tells which language this desktop reports: the --lang option when given, else the locale.

#include <string>
#include <string_view>

// One enumeration for the whole game: the platform services report the device's language in it.
#include "platform/services/SystemLanguage.h"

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
