#include "BenchKit.h"
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Debug.h"
#include "platform/Preferences.h"

namespace {

// One store file per benchmark in the temporary folder, removed afterwards.
class PreferencesFile {
  public:
    PreferencesFile() {
        _dir = FreshBenchDir("rovaro_bench_prefs");
        Debug::SetConsoleEnabled(false);
        Preferences::Open(_dir / "prefs.sqlite3");
        Debug::SetConsoleEnabled(true);
    }
    ~PreferencesFile() {
        Preferences::Close();
        std::filesystem::remove_all(_dir);
    }

  private:
    std::filesystem::path _dir;
};

void BM_PreferencesSetInt(benchmark::State& state) {
    PreferencesFile file;
    int i = 0;
    for (auto _ : state) Preferences::SetInt("IsClearAction", ++i & 1);
}
BENCHMARK(BM_PreferencesSetInt)->Unit(benchmark::kMicrosecond);

void BM_PreferencesSetString2k(benchmark::State& state) {
    PreferencesFile file;
    std::string blob(2048, 'A');
    int i = 0;
    for (auto _ : state) {
        blob[0] = static_cast<char>('A' + (++i % 26));
        Preferences::SetString("GameData", blob);
    }
}
BENCHMARK(BM_PreferencesSetString2k)->Unit(benchmark::kMicrosecond);

void BM_PreferencesGetInt(benchmark::State& state) {
    PreferencesFile file;
    Preferences::SetInt("CutScene", 3);
    for (auto _ : state) benchmark::DoNotOptimize(Preferences::GetInt("CutScene"));
}
BENCHMARK(BM_PreferencesGetInt)->Unit(benchmark::kNanosecond);

}  // namespace
