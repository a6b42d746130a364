#include "platform/AudioListener.h"

#include <algorithm>

#include "platform/AudioMixer.h"

float AudioListener::Volume() {
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    return mixer.listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    mixer.listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::Pause() {
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    return mixer.listenerPaused;
}

void AudioListener::SetPause(bool pause) {
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    mixer.listenerPaused = pause;
}
