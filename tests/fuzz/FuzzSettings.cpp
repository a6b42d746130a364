// libFuzzer target for the settings file and the --set values: any text merges or is refused
// with a log line; nothing may crash, recurse without bound or throw.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Debug.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Settings::Load({}, {}, {{"key", std::string(text)}});
    Settings::Merge(text, "fuzz");
    // Readers of the merged settings must take whatever came in.
    Settings::GetString("gameServerUrl");
    Settings::GetInt("desktopAdLoadSeconds");
    Settings::GetBool("debug");
    Settings::GetSeconds("desktopAdVideoSeconds", 15);
    Settings::All().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
