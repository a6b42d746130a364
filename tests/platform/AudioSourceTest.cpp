#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "harness/TempFolder.h"
#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

namespace {

// One second of a 440 Hz tone at half scale.
std::shared_ptr<AudioClip> Tone(double seconds = 1.0, int channels = 1) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100) * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            16000 * std::sin(2 * M_PI * 440 * static_cast<double>(i / channels) / 44100));
    return AudioClip::FromSamples("tone", 44100, channels, std::move(samples));
}

double RenderedRms(double seconds = 0.05) {
    std::vector<float> buffer(static_cast<size_t>(seconds * 44100) * 2);
    AudioDevice::Render(buffer.data(), buffer.size() / 2, 44100);
    double sum = 0;
    for (float s : buffer) sum += double(s) * s;
    return std::sqrt(sum / static_cast<double>(buffer.size()));
}

class AudioBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioListener::SetVolume(1.0f);
        AudioListener::SetPause(false);
        ASSERT_TRUE(AudioDevice::IsNull());
    }
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(AudioBackend, NullBackendKeepsTimeAndEndsSourcesByClipLengthAndPitch) {
    struct Case {
        float pitch;
        bool loop;
        double advance;
        bool playing;
        double time;
    };
    const Case cases[] = {
        {1.0f, false, 0.5, true, 0.5},   {1.0f, false, 1.01, false, 0.0}, {2.0f, false, 0.45, true, 0.9},
        {2.0f, false, 0.51, false, 0.0}, {0.0f, false, 5.0, true, 0.0},   {1.0f, true, 2.25, true, 0.25},
        {0.5f, true, 3.0, true, 0.5},
    };
    for (const auto& c : cases) {
        AudioSource source;
        source.SetClip(Tone());
        source.SetPitch(c.pitch);
        source.SetLoop(c.loop);
        source.Play();
        for (double t = 0; t < c.advance - 1e-9; t += 0.05)
            AudioDevice::Update(std::min(0.05, c.advance - t));
        EXPECT_EQ(source.IsPlaying(), c.playing)
            << "pitch " << c.pitch << " loop " << c.loop << " after " << c.advance;
        EXPECT_NEAR(source.Time(), c.time, 1e-3)
            << "pitch " << c.pitch << " loop " << c.loop << " after " << c.advance;
    }
}

TEST_F(AudioBackend, PauseStopAndClipChanges) {
    AudioSource source;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());  // no clip, nothing plays
    source.SetClip(Tone());
    source.Play();
    AudioDevice::Update(0.25);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    AudioDevice::Update(0.5);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25, 1e-6);  // a paused source does not move on
    source.SetClip(Tone(2.0));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
    source.PlayOneShot(Tone());
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioBackend, ListenerPauseFreezesAllButSourcesThatIgnoreIt) {
    AudioSource effect, music;
    effect.SetClip(Tone());
    music.SetClip(Tone());
    music.SetIgnoreListenerPause(true);
    effect.Play();
    music.Play();
    AudioListener::SetPause(true);
    AudioDevice::Update(0.5);
    EXPECT_NEAR(effect.Time(), 0.0, 1e-9);
    EXPECT_NEAR(music.Time(), 0.5, 1e-6);
    AudioListener::SetPause(false);
    AudioDevice::Update(0.25);
    EXPECT_NEAR(effect.Time(), 0.25, 1e-6);
}

TEST_F(AudioBackend, MixHonoursMuteListenerVolumeAndItsIgnoreFlag) {
    AudioSource source;
    source.SetClip(Tone());
    source.SetLoop(true);
    source.Play();
    RenderedRms();  // let the gain settle after starting
    const double full = RenderedRms();
    EXPECT_GT(full, 0.1);

    source.SetMute(true);
    RenderedRms();
    EXPECT_EQ(RenderedRms(), 0.0);
    const double before = source.Time();
    RenderedRms();
    EXPECT_GT(source.Time(), before);  // a muted source keeps running
    source.SetMute(false);

    AudioListener::SetVolume(0.0f);
    RenderedRms();
    EXPECT_EQ(RenderedRms(), 0.0);
    source.SetIgnoreListenerVolume(true);
    RenderedRms();
    EXPECT_NEAR(RenderedRms(), full, full * 0.02);

    source.SetIgnoreListenerVolume(false);
    AudioListener::SetVolume(1.0f);
    source.SetVolume(0.5f);
    RenderedRms();
    EXPECT_NEAR(RenderedRms(), full * 0.5, full * 0.02);
}

TEST_F(AudioBackend, OneShotsOverlapWithoutCuttingEachOtherOff) {
    AudioSource source;
    auto clip = Tone(0.5);
    source.PlayOneShot(clip);
    const double one = RenderedRms(0.1);
    source.PlayOneShot(clip);  // the first is 0.1 s in; they sum where they overlap
    const double two = RenderedRms(0.1);
    EXPECT_GT(two, one * 1.2);
    RenderedRms(0.35);  // the first ends, the second still sounds
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(RenderedRms(0.02), 0.0);
    RenderedRms(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioBackend, PitchResamplesAndALoopJoinsWithoutAJump) {
    AudioSource source;
    source.SetClip(Tone(1.0, 2));
    source.SetLoop(true);
    source.SetPitch(1.5f);
    source.Play();
    std::vector<float> buffer(44100 * 2);
    AudioDevice::Render(buffer.data(), 44100, 44100);  // 1.5 clip lengths: crosses the seam
    EXPECT_NEAR(source.Time(), 0.5, 1e-3);
    float largestStep = 0;
    for (size_t i = 2; i < buffer.size(); i += 2)
        largestStep = std::max(largestStep, std::fabs(buffer[i] - buffer[i - 2]));
    // 440 Hz × 1.5 at amplitude ~0.49 moves at most ~0.046 a sample.
    EXPECT_LT(largestStep, 0.05f);
}

TEST(AudioClipFile, ReadsCommonWavFormatsAndRejectsBrokenOnes) {
    const TempFolder dir("rovaro-audio-clip");
    auto write = [&](const std::string& name, int tag, int channels, int bits,
                     const std::vector<unsigned char>& data, bool truncate = false) {
        std::ofstream out(dir / name, std::ios::binary);
        auto u32 = [&](uint32_t v) {
            for (int k = 0; k < 4; ++k) out.put(char((v >> (8 * k)) & 255));
        };
        auto u16 = [&](uint16_t v) { out.put(char(v & 255)).put(char(v >> 8)); };
        out.write("RIFF", 4);
        u32(36 + static_cast<uint32_t>(data.size()));
        out.write("WAVE", 4);
        out.write("LIST", 4);  // a chunk the reader must skip
        u32(4);
        out.write("info", 4);
        out.write("fmt ", 4);
        u32(16);
        u16(static_cast<uint16_t>(tag));
        u16(static_cast<uint16_t>(channels));
        u32(22050);
        u32(22050u * channels * bits / 8);
        u16(static_cast<uint16_t>(channels * bits / 8));
        u16(static_cast<uint16_t>(bits));
        if (truncate) return;
        out.write("data", 4);
        u32(static_cast<uint32_t>(data.size()));
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    };
    write("s16.wav", 1, 2, 16, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80});
    write("u8.wav", 1, 1, 8, {128, 255, 0});
    const float f[] = {0.5f, -2.0f};
    std::vector<unsigned char> fbytes(reinterpret_cast<const unsigned char*>(f),
                                      reinterpret_cast<const unsigned char*>(f) + 8);
    write("f32.wav", 3, 1, 32, fbytes);
    write("s24.wav", 1, 1, 24, {0x00, 0x00, 0x40});
    write("truncated.wav", 1, 1, 16, {}, true);
    write("adpcm.wav", 2, 1, 4, {1, 2, 3, 4});
    dir.Write("text.wav", "not a sound at all");

    struct Good {
        const char* name;
        int channels;
        int64_t frames;
        std::vector<int16_t> samples;
    };
    const Good good[] = {
        {"s16.wav", 2, 2, {16384, -16384, 32767, -32768}},
        {"u8.wav", 1, 3, {0, 32512, -32768}},
        {"f32.wav", 1, 2, {16383, -32767}},
        {"s24.wav", 1, 1, {16384}},
    };
    for (const auto& g : good) {
        auto clip = AudioClip::LoadFile(dir / g.name, g.name);
        ASSERT_TRUE(clip) << g.name;
        EXPECT_EQ(clip->Channels(), g.channels) << g.name;
        EXPECT_EQ(clip->Frames(), g.frames) << g.name;
        EXPECT_EQ(clip->Frequency(), 22050) << g.name;
        ASSERT_TRUE(clip->EnsureLoaded()) << g.name;
        EXPECT_EQ(clip->Samples(), g.samples) << g.name;
    }
    Debug::SetCapture(true);
    for (const char* bad : {"truncated.wav", "adpcm.wav", "text.wav", "missing.wav"}) {
        Debug::ClearCaptured();
        EXPECT_FALSE(AudioClip::LoadFile(dir / bad, bad)) << bad;
        EXPECT_TRUE(Debug::HasCaptured("cannot read sound " + (dir / bad).string(), true)) << bad;
    }
    Debug::ClearCaptured();
    EXPECT_FALSE(AudioClip::Load("Sounds/Nowhere/NOTHING"));
    EXPECT_TRUE(Debug::HasCaptured("resource not found: Sounds/Nowhere/NOTHING"));
    Debug::SetCapture(false);
}

TEST(AudioDeviceInit, OpensSdlMixerOrFallsBackToTheNullBackendWithALogLine) {
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    EXPECT_FALSE(AudioDevice::Init(true));
    EXPECT_TRUE(AudioDevice::IsNull());
    EXPECT_TRUE(Debug::HasCaptured("audio: headless, null backend (no sound device)"));

    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Debug::ClearCaptured();
    EXPECT_FALSE(AudioDevice::Init(false));
    EXPECT_TRUE(AudioDevice::IsNull());
    EXPECT_TRUE(Debug::HasCaptured("null backend", true));

    // SDL's dummy driver pulls the mix on its own thread, as a sound card would.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Debug::ClearCaptured();
    ASSERT_TRUE(AudioDevice::Init(false));
    EXPECT_FALSE(AudioDevice::IsNull());
    EXPECT_TRUE(Debug::HasCaptured("audio: SDL_mixer on dummy at ", true));
    {
        AudioSource source;
        source.SetClip(Tone(5.0));
        source.Play();
        AudioDevice::Update(10.0);  // the device keeps time itself: no jump
        EXPECT_LT(source.Time(), 1.0);
        for (int i = 0; i < 500 && source.Time() == 0.0; ++i) SDL_Delay(10);
        EXPECT_GT(source.Time(), 0.0);
        EXPECT_TRUE(source.IsPlaying());
    }
    AudioDevice::Shutdown();
    EXPECT_TRUE(AudioDevice::IsNull());
    Debug::SetCapture(false);
}

TEST_F(AudioBackend, StopPauseAndRestartFadeOverOneBlockInsteadOfCutting) {
    for (int action = 0; action < 4; ++action) {
        AudioSource source;
        source.SetClip(Tone());
        source.SetLoop(true);
        source.Play();
        std::vector<float> block(526 * 2);
        AudioDevice::Render(block.data(), 526, 44100);  // a quarter of a cycle past whole ones: at the crest
        if (action == 0) source.Stop();
        if (action == 1) source.Pause();
        if (action == 2) source.Play();          // from the start again, over the old play fading out
        if (action == 3) source.SetPitch(0.0f);  // frozen: silent, not a held sample
        AudioDevice::Render(block.data(), 512, 44100);
        // The block starts at the crest, where a cut would have jumped by ~0.5.
        EXPECT_GT(std::fabs(block[0]), 0.4f) << action;
        if (action != 2) {
            EXPECT_LT(std::fabs(block[510 * 2]), 0.01f) << action;
        }
        float largestStep = 0;
        for (size_t i = 2; i < 512 * 2; i += 2)
            largestStep = std::max(largestStep, std::fabs(block[i] - block[i - 2]));
        EXPECT_LT(largestStep, 0.07f) << action;  // two tones at most, each moving ~0.03 a sample
    }
}

TEST_F(AudioBackend, StartResumeAndUnfreezeRampInFromSilence) {
    // A cosine starts at full swing, as a folded music loop may: played raw, the first frame would jump.
    std::vector<int16_t> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(16000 * std::cos(2 * M_PI * 220 * i / 44100.0));
    auto clip = AudioClip::FromSamples("cosine", 44100, 1, std::move(samples));
    for (int action = 0; action < 3; ++action) {
        AudioSource source;
        source.SetClip(clip);
        source.Play();
        std::vector<float> block(256 * 2);
        if (action > 0) {
            AudioDevice::Render(block.data(), 200, 44100);  // 200 frames in: a crest of the 220 Hz wave
            if (action == 1) source.Pause();
            if (action == 2) source.SetPitch(0.0f);
            AudioDevice::Render(block.data(), 256, 44100);
            EXPECT_EQ(block[255 * 2], 0.0f) << action;  // silent while paused or frozen
            if (action == 1) source.UnPause();
            if (action == 2) source.SetPitch(1.0f);
        }
        AudioDevice::Render(block.data(), 256, 44100);
        EXPECT_LT(std::fabs(block[0]), 0.01f) << action;
        float largestStep = 0;
        for (size_t i = 2; i < block.size(); i += 2)
            largestStep = std::max(largestStep, std::fabs(block[i] - block[i - 2]));
        EXPECT_LT(largestStep, 0.02f) << action;               // 220 Hz at ~0.49 moves ~0.015 a sample
        EXPECT_GT(std::fabs(block[200 * 2]), 0.3f) << action;  // and is at full level within ~3 ms
    }
}

TEST_F(AudioBackend, ALongPieceGivesItsSamplesBackOnceNothingPlaysIt) {
    auto music = AudioClip::Load("Sounds/New_Sound/BGM_LOBBY");
    auto shutter = AudioClip::Load("Sounds/New_Sound/CAMERA_SHUTTER");
    ASSERT_TRUE(music && shutter);
    ASSERT_TRUE(music->EnsureLoaded());
    ASSERT_TRUE(shutter->EnsureLoaded());
    // Read block by block, the samples are the file's all the way through.
    std::ifstream in(Resources::FindFile("Sounds/New_Sound/BGM_LOBBY", {".wav"}).value(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t data = bytes.find("data") + 8;
    ASSERT_GT(music->Samples().size(), 200000u);
    for (size_t k : {size_t{0}, size_t{32767}, size_t{32768}, size_t{100001}, music->Samples().size() - 1}) {
        int16_t expected = 0;
        std::memcpy(&expected, bytes.data() + data + 2 * k, 2);
        EXPECT_EQ(music->Samples()[k], expected) << k;
    }
    const int16_t last = music->Samples().back();

    AudioSource source;
    source.SetClip(music);
    source.Play();
    AudioDevice::Update(0.1);
    source.Pause();
    AudioDevice::Update(AudioDevice::kIdleClipCheckSeconds);
    EXPECT_TRUE(music->IsLoaded()) << "a paused piece goes on later";
    source.Stop();
    AudioDevice::Update(0.1);
    EXPECT_TRUE(music->IsLoaded()) << "idle clips are looked for only once in a while";
    AudioDevice::Update(AudioDevice::kIdleClipCheckSeconds);
    EXPECT_FALSE(music->IsLoaded());
    EXPECT_TRUE(music->Samples().empty());
    EXPECT_TRUE(shutter->IsLoaded()) << "short sounds stay for the next turn";
    // The next play reads it again.
    ASSERT_TRUE(music->EnsureLoaded());
    EXPECT_EQ(music->Samples().back(), last);
}

// A fake compressed file holds its length in frames: stereo at 44.1 kHz.
static bool ReadFakeInfo(const std::filesystem::path& file, int& frequency, int& channels, int64_t& frames,
                         std::string&) {
    std::ifstream in(file);
    frequency = 44100;
    channels = 2;
    return static_cast<bool>(in >> frames);
}

TEST(AudioClipFile, ACompressedPieceIsKeptOrFreedByTheSamplesItHolds) {
    // A compressed format's header gives frames; what the heap holds is frames × channels × 2 bytes.
    const TempFolder dir("rovaro-audio-decoded");
    const auto roots = Resources::Roots();
    Resources::SetRoots({dir.path()});
    AudioClip::UseDecoder({".fake", &ReadFakeInfo,
                           [](const std::filesystem::path&, int channels, int64_t frames,
                              std::vector<int16_t>& samples, std::string&) {
                               samples.assign(static_cast<size_t>(frames * channels), 1);
                               return true;
                           }});
    struct Case {
        const char* name;
        int64_t frames;
        bool kept;
    };
    // 0.8 MB held stays for good; 2.4 MB held (600k frames: under 1 Mi frames) does not.
    for (const Case c : {Case{"DecodedShort", 200000, true}, Case{"DecodedLong", 600000, false}}) {
        std::ofstream(dir / (std::string(c.name) + ".fake")) << c.frames;
        auto clip = AudioClip::Load(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->Frames(), c.frames);
        ASSERT_TRUE(clip->EnsureLoaded());
        AudioClip::UnloadIdle([](const AudioClip&) { return false; });
        EXPECT_EQ(clip->IsLoaded(), c.kept) << c.name;
    }
    AudioClip::ForgetDecoder();
    Resources::SetRoots(roots);
}

namespace {
// A fake compressed piece read piece by piece: each frame's samples follow from its number, so a
// window that holds the wrong frames shows. The file holds the length in frames.
int16_t PatternSample(int64_t frame, int channel) {
    return static_cast<int16_t>((frame * 37 + channel * 1001) % 30011 - 15000);
}
struct FakeReader {
    int64_t at = 0, frames = 0;
};
int gSeeks = 0, gOpenReaders = 0;
AudioClip::Decoder StreamingFake() {
    AudioClip::Decoder d{".fake", &ReadFakeInfo,
                         [](const std::filesystem::path&, int, int64_t, std::vector<int16_t>&, std::string&) {
                             return false;  // long pieces never decode whole
                         }};
    d.open = [](const std::filesystem::path& file, std::string&) -> void* {
        auto* r = new FakeReader;
        std::ifstream(file) >> r->frames;
        ++gOpenReaders;
        return r;
    };
    d.read = [](void* reader, int channels, int16_t* out, int64_t frames) {
        auto* r = static_cast<FakeReader*>(reader);
        const int64_t n = std::min(frames, r->frames - r->at);
        for (int64_t f = 0; f < n; ++f)
            for (int c = 0; c < channels; ++c) out[f * channels + c] = PatternSample(r->at + f, c);
        r->at += n;
        return n;
    };
    d.seek = [](void* reader, int64_t frame) {
        ++gSeeks;
        static_cast<FakeReader*>(reader)->at = frame;
        return true;
    };
    d.close = [](void* reader) {
        --gOpenReaders;
        delete static_cast<FakeReader*>(reader);
    };
    return d;
}
}  // namespace

TEST_F(AudioBackend, ALongCompressedPiecePlaysFromAWindowAsIfDecodedWhole) {
    const TempFolder dir("rovaro-audio-streamed");
    const auto roots = Resources::Roots();
    Resources::SetRoots({dir.path()});
    AudioClip::UseDecoder(StreamingFake());
    constexpr int64_t kFrames = 280000;  // 1.1 MB as 16-bit stereo: a long piece
    std::ofstream(dir / "Piece.fake") << kFrames;
    std::vector<int16_t> pattern(static_cast<size_t>(kFrames * 2));
    for (int64_t f = 0; f < kFrames; ++f)
        for (int c = 0; c < 2; ++c) pattern[static_cast<size_t>(f * 2 + c)] = PatternSample(f, c);
    const auto whole = AudioClip::FromSamples("whole", 44100, 2, pattern);

    struct Case {
        float pitch;
        int restartAt;  // a block after which the piece starts again over its fading play; -1 none
    };
    constexpr int kBlocks = 400, kBlock = 1024;
    for (const Case c : {Case{1.0f, -1}, Case{0.73f, -1}, Case{1.6f, 150}}) {
        SCOPED_TRACE(c.pitch);
        auto streamed = AudioClip::Load("Piece");
        ASSERT_TRUE(streamed && streamed->IsStreamed());
        ASSERT_TRUE(streamed->EnsureLoaded());
        EXPECT_EQ(streamed->Samples().size(), static_cast<size_t>(AudioClip::kWindowFrames * 2));
        std::vector<std::vector<float>> heard;
        for (const auto& clip : {whole, streamed}) {
            std::vector<float> out(static_cast<size_t>(kBlocks * kBlock * 2));
            AudioDevice::Render(out.data(), kBlock, 44100);  // the last run's source fading out
            gSeeks = 0;
            AudioSource source;
            source.SetClip(clip);
            source.SetLoop(true);
            source.SetPitch(c.pitch);
            source.Play();
            for (int b = 0; b < kBlocks; ++b) {
                if (b == c.restartAt) source.Play();
                AudioDevice::Render(out.data() + static_cast<ptrdiff_t>(b) * kBlock * 2, kBlock, 44100);
            }
            heard.push_back(std::move(out));
        }
        ASSERT_EQ(heard[0].size(), heard[1].size());
        for (size_t i = 0; i < heard[0].size(); ++i) ASSERT_EQ(heard[0][i], heard[1][i]) << "sample " << i;
        // Played on, it seeks only at the loop's seam, and twice for a restart over the fading play.
        const int passes = static_cast<int>(c.pitch * kBlocks * kBlock / kFrames) + 1;
        EXPECT_LE(gSeeks, passes + (c.restartAt >= 0 ? 2 : 0));
        AudioClip::UnloadIdle([](const AudioClip&) { return false; });
        EXPECT_FALSE(streamed->IsLoaded());
        EXPECT_EQ(gOpenReaders, 0);
    }
    AudioClip::ForgetDecoder();
    Resources::SetRoots(roots);
}
