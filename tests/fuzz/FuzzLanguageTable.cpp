// libFuzzer target for the language files: any XML yields a table or a logged refusal.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "localization/LanguageTable.h"
#include "platform/Debug.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, std::string, std::less<>> table;
    LanguageTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml", table);
    return 0;
}
