#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "platform/AudioClip.h"
#include "platform/Resources.h"

namespace {

// Every effect the game plays, read from the sources: each "Sounds/..." path they name and each
// bare name they hand to a PlaySound call; the music and the fireworks are checked apart.
std::vector<std::string> EffectsNamedInTheSources() {
    namespace fs = std::filesystem;
    auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/'; };
    // The literal that starts at `from` (just after its opening quote), when it is a whole name.
    auto literalAt = [&](const std::string& text, size_t from) -> std::string {
        size_t end = from;
        while (end < text.size() && isName(text[end])) ++end;
        return end < text.size() && text[end] == '"' && end > from ? text.substr(from, end - from) : "";
    };
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ROVARO_TESTS_DIR) / ".." / "src")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t at = text.find("\"Sounds/"); at != std::string::npos; at = text.find("\"Sounds/", at + 1)) {
            if (std::string name = literalAt(text, at + 1); !name.empty()) found.insert(name);
        }
        for (size_t at = text.find("Sound(\""); at != std::string::npos; at = text.find("Sound(\"", at + 1)) {
            size_t start = at;  // the called name ends in "Sound" and must start with "Play"
            while (start > 0 && std::isalnum(static_cast<unsigned char>(text[start - 1]))) --start;
            if (text.compare(start, 4, "Play") != 0) continue;
            if (std::string name = literalAt(text, at + 7); !name.empty()) found.insert(name);
        }
    }
    for (auto music : AudioManager::kBgmResourcePaths) found.erase(std::string(music));
    found.erase(std::string(AudioManager::kFireWorkResourcePath));
    return {found.begin(), found.end()};
}

struct Levels {
    double peak = 0, rms = 0;
    int64_t clipped = 0;
    // How far the step from the last sample to the first exceeds twice the steps beside it (worst
    // channel): a continuous loop stays at or below 0; a loop cut at a random point rarely does.
    double seamExcess = 0;
    double tailPeak = 0;  // over the last 10 ms
};

Levels Measure(const AudioClip& clip) {
    const auto& s = clip.Samples();
    const int ch = clip.Channels();
    const int64_t n = clip.Frames();
    Levels l;
    double sum = 0;
    for (int64_t i = 0; i < n * ch; ++i) {
        const double x = s[static_cast<size_t>(i)] / 32768.0;
        l.peak = std::max(l.peak, std::fabs(x));
        sum += x * x;
        if (s[static_cast<size_t>(i)] >= 32767 || s[static_cast<size_t>(i)] <= -32767) ++l.clipped;
        if (i >= (n - 441) * ch) l.tailPeak = std::max(l.tailPeak, std::fabs(x));
    }
    l.rms = std::sqrt(sum / static_cast<double>(n * ch));
    l.seamExcess = -1.0;
    for (int c = 0; c < ch; ++c) {
        auto at = [&](int64_t frame) { return s[static_cast<size_t>(((frame + n) % n) * ch + c)] / 32768.0; };
        double beside = 0;
        for (int64_t f : {int64_t{1}, int64_t{2}, n - 1, n - 2})
            beside = std::max(beside, std::fabs(at(f) - at(f - 1)));
        // at(0) - at(-1) is the seam itself: first sample against last.
        l.seamExcess = std::max(l.seamExcess, std::fabs(at(0) - at(n - 1)) - (2.0 * beside + 8.0 / 32768.0));
    }
    return l;
}

// Decodes with SDL_mixer too: a second, independent reader of the same files. SDL_mixer decodes
// into the format of an open device, so one is opened on SDL's dummy driver (no sound card needed).
class SoundResources : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static void ExpectDecodes(std::string_view path) {
        auto file = Resources::FindFile(path, {".wav"});
        ASSERT_TRUE(file) << path << " was not generated";
        Mix_Chunk* chunk = Mix_LoadWAV(file->string().c_str());
        ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 1000u) << path;
        Mix_FreeChunk(chunk);
    }
};

}  // namespace

TEST_F(SoundResources, EveryEffectDecodesIsAudibleUnclippedAndEndsInSilence) {
    const std::vector<std::string> effects = EffectsNamedInTheSources();
    for (const char* played : {"Sounds/SFX/move", "Sounds/New_Sound/GAME_MATCH", "FOUND_QUIZ_BUILDING"})
        ASSERT_NE(std::find(effects.begin(), effects.end(), played), effects.end()) << played;
    for (const std::string& name : effects) {
        const char* path = name.c_str();
        ExpectDecodes(path);
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip && clip->EnsureLoaded()) << path;
        EXPECT_GT(clip->Length(), 0.05) << path;
        EXPECT_LT(clip->Length(), 12.0) << path;
        const Levels l = Measure(*clip);
        EXPECT_EQ(l.clipped, 0) << path;
        EXPECT_LT(l.peak, 0.95) << path;
        EXPECT_GT(l.peak, 0.3) << path;  // not silent, not lost under the music
        EXPECT_GT(l.rms, 0.01) << path;
        EXPECT_LT(l.tailPeak, 0.01) << path;  // fades out, no cut at the end
    }
    // The fireworks are registered as a named source, not looping.
    ExpectDecodes(AudioManager::kFireWorkResourcePath);
    auto fireworks = AudioClip::Load(AudioManager::kFireWorkResourcePath);
    ASSERT_TRUE(fireworks && fireworks->EnsureLoaded());
    EXPECT_EQ(Measure(*fireworks).clipped, 0);
}

TEST_F(SoundResources, EveryPieceOfMusicIsLongLoopsSeamlesslyAndIsNotClipped) {
    for (auto path : AudioManager::kBgmResourcePaths) {
        ExpectDecodes(path);
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip && clip->EnsureLoaded()) << path;
        EXPECT_GE(clip->Length(), 40.0) << path;
        EXPECT_EQ(clip->Channels(), 2) << path;
        const Levels l = Measure(*clip);
        EXPECT_EQ(l.clipped, 0) << path;
        EXPECT_LT(l.peak, 0.95) << path;
        EXPECT_GT(l.rms, 0.05) << path;
        // From the last sample back to the first is no bigger a step than the music takes there.
        EXPECT_LE(l.seamExcess, 0.0) << path;
    }
}
