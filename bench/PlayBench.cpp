// The in-game scene: one frame of a game in progress, and a whole scripted game.
//
// "InGameFrame" is one frame of the scene with twelve buildings on the board and the play screen
// up: the update of every behaviour, routine and tween, plus building the frame's draw list and
// handing it to SDL (a one-pixel software target, so rasterisation is clipped away as a GPU would
// take it over). "InGameUpdate" is the update alone. "ScriptedFullGame" plays bench/full_game.input
// (France, a stuck board after about two hundred swipes, then the result) from boot to the result.
#include "BenchKit.h"
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fakes/FakeServices.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "board/ResultUIController.h"
#include "data/GameData.h"
#include "platform/App.h"
#include "scenes/Scenes.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "SaveJson.h"
#include "platform/RenderDevice.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/services/Services.h"

namespace {

const std::filesystem::path kBenchDir = std::filesystem::path(__FILE__).parent_path();

void ReturningPlayerInFrance() {
    GameData::ResetData();
    GameData::SetIsTermAgree(true);
    GameData::SetIsPlayTutorialClear(true);
    GameData::SetIsTreasureTutorialClear(true);
    GameData::SetCutSceneCount(4);
    GameData::SetSelectedCountry(Enums::Country::France);
    GameData::SetClearCountry(Enums::Country::UK);
    GameData::SetCountryFoundTier(Enums::Country::France, 8);
    GameData::SetIsContinuousPlay(true);
    GameData::ClearPrevData();
    GameData::AddPrevData({1, 2, 3, 0, 4, 5, 0, 1, 6, 7, 2, 0, 8, 1, 3, 2});
    GameData::SaveData(false);
}

void BM_InGame(benchmark::State& state, bool draw) {
    FakeServices::Install();
    App app(RegisterScenes);
    app.Boot(HeadlessBenchOptions("rovaro-bench-ingame", 1));
    app.Frame();
    app.Frame();
    ReturningPlayerInFrance();
    SceneManager::LoadScene("InGameScene");
    for (int i = 0; i < 180; ++i) app.Frame();
    if (!PlaySceneManager::_instance || !PlaySceneManager::_instance->IsInputEnable())
        state.SkipWithError("the game did not start");
    auto device = RenderDevice::CreateSoftware(1, 1);
    Screen::SetSize(750, 1334);
    device->RenderFrame();
    for (auto _ : state) {
        app.Frame();
        if (draw) {
            device->RenderFrame();
            device->Finish();
        }
    }
    app.Shutdown();
    Services::Reset();
}
void BM_InGameFrame(benchmark::State& state) {
    BM_InGame(state, true);
}
void BM_InGameUpdate(benchmark::State& state) {
    BM_InGame(state, false);
}
BENCHMARK(BM_InGameFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_InGameUpdate)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The profile the command line's run starts from (rovaro-save load), written before the boot so
// the title goes on as for that player: a returning guest straight to the board in France.
bool LoadFullGameProfile(const std::filesystem::path& dataDir, std::string& error) {
    const auto text = Resources::ReadFile(kBenchDir / "full_game_profile.json");
    if (!text) {
        error = "cannot read full_game_profile.json";
        return false;
    }
    if (!Preferences::Open(dataDir / "prefs.sqlite3")) {
        error = "cannot open the bench's store";
        return false;
    }
    const bool loaded = SaveJson::LoadText(*text, error);
    Preferences::Close();
    return loaded;
}

void BM_ScriptedFullGame(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    constexpr int kFrameCap = 60 * 600;
    double gameSeconds = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AppOptions o = HeadlessBenchOptions("rovaro-bench-fullgame", 3);
        o.inputFile = kBenchDir / "full_game.input";
        std::string error;
        if (!LoadFullGameProfile(o.dataDir, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        FakeServices::Install();
        App app(RegisterScenes);
        app.Boot(o);
        frames = 0;
        while (frames < kFrameCap &&
               !(ResultUIController::_instance && ResultUIController::_instance->GetShownKind() >= 0)) {
            app.Frame();
            ++frames;
        }
        const bool reached = ResultUIController::_instance && ResultUIController::_instance->GetShownKind() >= 0;
        gameSeconds = frames / 60.0;
        app.Shutdown();
        Services::Reset();
        // A run that stops at the cap measured a stuck game, not the whole one.
        if (!reached) {
            state.SkipWithError("the scripted game did not reach the result screen");
            break;
        }
    }
    state.counters["game_seconds"] = gameSeconds;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ScriptedFullGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
