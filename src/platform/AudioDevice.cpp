#include "platform/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "platform/AudioMixer.h"
#include "platform/Debug.h"

namespace {

constexpr int kRequestedRate = 44100;
constexpr int kRequestedFrames = 1024;  // ~23 ms: low enough for taps, safe for a software renderer

bool gDeviceOpen = false;
double gSinceIdleClipCheck = 0;
int gRate = kRequestedRate;
int gChannels = 2;

// Runs on SDL's audio thread; the mixer takes its own lock.
void MixIntoDevice(void*, Uint8* stream, int length) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = length / static_cast<int>(sizeof(float)) / gChannels;
    AudioMixer::Instance().Mix(out, frames, gChannels, gRate);
}

}  // namespace

bool AudioDevice::Init(bool headless) {
    if (gDeviceOpen) return true;
    if (headless) {
        Debug::Log("audio: headless, null backend (no sound device)");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("audio: no sound device (") + SDL_GetError() + "), null backend");
        return false;
    }
    // Float stereo is fixed (SDL converts if the hardware differs); the rate follows the hardware.
    if (Mix_OpenAudioDevice(kRequestedRate, AUDIO_F32SYS, 2, kRequestedFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        Debug::LogWarning(std::string("audio: cannot open the sound device (") + Mix_GetError() +
                          "), null backend");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_F32SYS || channels < 1 ||
        rate <= 0) {
        Debug::LogWarning("audio: the sound device opened in an unusable format, null backend");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    gRate = rate;
    gChannels = channels;
    gDeviceOpen = true;
    AudioMixer::Instance().SetThreaded(true);
    Mix_HookMusic(MixIntoDevice, nullptr);
    const char* driver = SDL_GetCurrentAudioDriver();
    Debug::Log("audio: SDL_mixer on " + std::string(driver ? driver : "?") + " at " + std::to_string(rate) +
               " Hz, " + std::to_string(channels) + " channels");
    return true;
}

void AudioDevice::Update(double deltaSeconds) {
    if (!gDeviceOpen) AudioMixer::Instance().Advance(deltaSeconds);
    // A music piece heard once would otherwise keep its ~10 MB of samples for the rest of the run.
    gSinceIdleClipCheck += deltaSeconds;
    if (gSinceIdleClipCheck < kIdleClipCheckSeconds) return;
    gSinceIdleClipCheck = 0;
    AudioMixer::Instance().UnloadIdleClips();
}

void AudioDevice::Shutdown() {
    if (!gDeviceOpen) {
        AudioMixer::Instance().Reset();
        return;
    }
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    AudioMixer::Instance().SetThreaded(false);
    AudioMixer::Instance().Reset();
    gDeviceOpen = false;
    gRate = kRequestedRate;
    gChannels = 2;
}

bool AudioDevice::IsNull() {
    return !gDeviceOpen;
}

int AudioDevice::OutputRate() {
    return gRate;
}

void AudioDevice::Render(float* stereo, size_t frames, int rate) {
    if (gDeviceOpen) {
        std::fill(stereo, stereo + frames * 2, 0.0f);
        return;
    }
    AudioMixer::Instance().Mix(stereo, static_cast<int>(frames), 2, rate);
}
