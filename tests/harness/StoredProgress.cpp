/*
 * Stores the record as encoded text first, because the load reads it back.
 */
#include "harness/StoredProgress.h"

#include "data/GameData.h"
#include "platform/Preferences.h"

void LoadStoredProgress(const PlayerStatistics& record) {
    Preferences::SetString(GameData::kGameDataKey, GameData::EncodeRecord(record));
    GameData::LoadData();
}
