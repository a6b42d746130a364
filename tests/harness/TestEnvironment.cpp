// The process every test shares. SDL uses its dummy drivers unless the caller chose others, so no
// test needs a display or a sound card; and before each case the process-wide state a case (or a
// game it booted) can leave behind is put back as a fresh process has it: the mixer's fades and
// listener, the progress records in memory, the settings and the platform services. So every case
// passes alone and in any order in one process (`--gtest_shuffle`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data/GameData.h"
#include "platform/AudioDevice.h"
#include "platform/Settings.h"
#include "platform/services/Services.h"

namespace {

const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        AudioDevice::Shutdown();
        GameData::UnloadData();
        Settings::Load(std::filesystem::path(ROVARO_SOURCE_ASSETS_DIR) / "settings.json", {});
        Services::Reset();
    }
};

const bool kFreshProcessState = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return true;
}();

}  // namespace
