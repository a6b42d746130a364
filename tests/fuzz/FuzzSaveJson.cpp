// libFuzzer target for the save tool's JSON: any text loads or is refused as a whole; whatever
// loads, the game reads back without changing it.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../../tools/save/SaveJson.h"
#include "data/GameData.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"

// The backup upload lives with the web client, which this target does not build; the save tool
// never uploads.
void GameData::BackupGameData(const std::string&) {}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Preferences::DeleteAll();  // no file open: the store is in memory
    std::string error;
    if (!SaveJson::LoadText(std::string_view(reinterpret_cast<const char*>(data), size), error)) {
        if (!Preferences::Keys().empty()) std::abort();  // a refused file wrote something
        return 0;
    }
    std::string warnings;
    SaveJson::Print(SaveJson::Dump(warnings));
    const std::string stored = Preferences::GetString(GameData::kGameDataKey);
    if (!stored.empty()) {
        PlayerStatistics record;
        if (!GameData::DecodeRecord(stored, record, error) || !GameData::RangeProblem(record).empty()) std::abort();
    }
    return 0;
}
