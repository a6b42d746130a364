/*
 * Times saving, loading, encoding and decoding the player's record on a real preferences store.
 * Each benchmark first builds a SavedPlayer, which fills the static GameData state and saves it,
 * and the timed loop then works on that record. GameData and Preferences are shared by the whole
 * process, so two SavedPlayers must not be alive at once.
 */
#include "BenchKit.h"
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "data/GameData.h"
#include "platform/Base64.h"
#include "platform/Debug.h"
#include "platform/NrbfReader.h"
#include "platform/Preferences.h"

namespace {

// A store in the temporary folder holding a player well into the journey.
class SavedPlayer {
  public:
    SavedPlayer() {
        _dir = FreshBenchDir("rovaro_bench_gamedata");
        Debug::SetConsoleEnabled(false);
        Preferences::Open(_dir / "prefs.sqlite3");
        GameData::ResetData();
        GameData::SetClearCountry(Enums::Country::China);
        // Slots 0 to 5 get tiers 9 to 14.
        for (int slot = 0; slot < 6; ++slot) GameData::SetCountryFoundTier(slot, 9 + slot);
        for (int slot : {0, 1, 3, 5}) GameData::SetFound(Enums::CollectionRewardType::Food, slot);
        GameData::SaveData(false);
    }
    // The store is closed before its folder goes, since the database file lies inside it. The
    // bench kit's own removal at exit then finds nothing left, which is no error.
    ~SavedPlayer() {
        Preferences::Close();
        Debug::SetConsoleEnabled(true);
        std::filesystem::remove_all(_dir);
    }

  private:
    std::filesystem::path _dir;
};

// Serialise, Base64 and the committed write of "GameData".
void BM_GameDataSaveData(benchmark::State& state) {
    SavedPlayer player;
    // After this the loop below runs no iteration, but the counter after it is still set.
    if (!Preferences::IsOpen()) state.SkipWithError("the store did not open");
    int i = 0;
    for (auto _ : state) {
        // The tier runs 1, 2, up to 15, then 0 and round again.
        GameData::SetCountryFoundTier(Enums::Country::USA, ++i % 16);  // a different blob each time, as in play
        GameData::SaveData(false);
    }
    state.counters["blob_chars"] = static_cast<double>(Preferences::GetString("GameData").size());
}
BENCHMARK(BM_GameDataSaveData)->Unit(benchmark::kMicrosecond);

// Read, Base64-decode, deserialise and map "GameData".
void BM_GameDataLoadData(benchmark::State& state) {
    SavedPlayer player;
    for (auto _ : state) GameData::LoadData();
}
BENCHMARK(BM_GameDataLoadData)->Unit(benchmark::kMicrosecond);

// The encoding alone, without the store.
void BM_GameDataEncodeRecord(benchmark::State& state) {
    SavedPlayer player;
    for (auto _ : state) benchmark::DoNotOptimize(GameData::EncodeRecord(GameData::GetPlayerStatistics()));
}
BENCHMARK(BM_GameDataEncodeRecord)->Unit(benchmark::kMicrosecond);

void BM_GameDataDecodeRecord(benchmark::State& state) {
    SavedPlayer player;
    // Read once before the loop, so the store's read stays out of the timing.
    const std::string text = Preferences::GetString("GameData");
    PlayerStatistics record;
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(GameData::DecodeRecord(text, record, error));
}
BENCHMARK(BM_GameDataDecodeRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
