#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"

namespace {

// The null backend never renders, so it has no need of the samples.
bool ReadyToPlay(const AudioClip& clip) {
    return AudioDevice::IsNull() || clip.EnsureLoaded();
}

// Fades out the clip's current play only; one-shots carry on.
void ReleaseClip(AudioMixer& mixer, const AudioVoice& voice) {
    if (!voice.playing) return;
    AudioVoice clipOnly = voice;
    clipOnly.oneShots.clear();
    mixer.Release(clipOnly);
}

}  // namespace

AudioSource::AudioSource() : _voice(std::make_unique<AudioVoice>()) {
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    mixer.Add(_voice.get());
}

AudioSource::~AudioSource() {
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    mixer.Remove(_voice.get());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    ReleaseClip(mixer, *_voice);
    _voice->clip = std::move(clip);
    _voice->playing = false;
    _voice->paused = false;
    _voice->position = 0.0;
}

// Written only on the game thread, so reading it there needs no lock.
const std::shared_ptr<AudioClip>& AudioSource::Clip() const {
    return _voice->clip;
}

void AudioSource::Play() {
    if (_voice->clip && !ReadyToPlay(*_voice->clip)) return;
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    ReleaseClip(mixer, *_voice);  // a restart: the old play fades rather than jumping to the start
    _voice->position = 0.0;
    _voice->paused = false;
    _voice->playing = _voice->clip != nullptr && _voice->clip->Frames() > 0;
    _voice->appliedGain = mixer.TargetGain(*_voice);
    _voice->rampIn = AudioMixer::kRampInFrames;
}

void AudioSource::Stop() {
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    mixer.Release(*_voice);
    _voice->playing = false;
    _voice->paused = false;
    _voice->position = 0.0;
    _voice->oneShots.clear();
}

void AudioSource::Pause() {
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    if (_voice->paused || (!_voice->playing && _voice->oneShots.empty())) return;
    mixer.Release(*_voice);
    _voice->paused = true;
}

void AudioSource::UnPause() {
    auto lock = AudioMixer::Instance().Lock();
    if (_voice->paused) _voice->rampIn = AudioMixer::kRampInFrames;  // resumes mid-wave
    _voice->paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || clip->Frames() <= 0 || !ReadyToPlay(*clip)) return;
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    if (_voice->oneShots.empty() && !_voice->playing) _voice->appliedGain = mixer.TargetGain(*_voice);
    _voice->oneShots.push_back({clip, std::clamp(volumeScale, 0.0f, 1.0f), 0.0});
}

void AudioSource::PlayFlatOneShot(const std::shared_ptr<AudioClip>& clip, float volume, bool ignoreListenerVolume) {
    SetVolume(volume);
    _spatialBlend = 0.0f;
    _minDistance = 100000.0f;
    _maxDistance = 100000.0f;
    SetPitch(1.0f);
    SetIgnoreListenerVolume(ignoreListenerVolume);
    PlayOneShot(clip);
}

bool AudioSource::IsPlaying() const {
    auto lock = AudioMixer::Instance().Lock();
    return !_voice->paused && (_voice->playing || !_voice->oneShots.empty());
}

double AudioSource::Time() const {
    auto lock = AudioMixer::Instance().Lock();
    if (!_voice->clip || _voice->clip->Frequency() <= 0) return 0.0;
    return _voice->position / _voice->clip->Frequency();
}

void AudioSource::SetTime(double seconds) {
    auto lock = AudioMixer::Instance().Lock();
    if (!_voice->clip) return;
    const double frames = static_cast<double>(_voice->clip->Frames());
    _voice->position = std::clamp(seconds * _voice->clip->Frequency(), 0.0, std::max(0.0, frames - 1.0));
}

bool AudioSource::Loop() const {
    return _voice->loop;
}
void AudioSource::SetLoop(bool loop) {
    auto lock = AudioMixer::Instance().Lock();
    _voice->loop = loop;
}

float AudioSource::Volume() const {
    return _voice->volume;
}
void AudioSource::SetVolume(float volume) {
    // Only this thread writes a voice's settings, so an unchanged one is read without the lock.
    if (_voice->volume == std::clamp(volume, 0.0f, 1.0f)) return;
    auto lock = AudioMixer::Instance().Lock();
    _voice->volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::Pitch() const {
    return _voice->pitch;
}
void AudioSource::SetPitch(float pitch) {
    if (_voice->pitch == pitch) return;
    auto& mixer = AudioMixer::Instance();
    auto lock = mixer.Lock();
    if (pitch <= 0.0f && _voice->pitch > 0.0f) mixer.Release(*_voice);  // freezing: fade, then silence
    if (pitch > 0.0f && _voice->pitch <= 0.0f) _voice->rampIn = AudioMixer::kRampInFrames;
    _voice->pitch = pitch;
}

bool AudioSource::Mute() const {
    return _voice->mute;
}
void AudioSource::SetMute(bool mute) {
    auto lock = AudioMixer::Instance().Lock();
    _voice->mute = mute;
}

bool AudioSource::IgnoreListenerVolume() const {
    return _voice->ignoreListenerVolume;
}
void AudioSource::SetIgnoreListenerVolume(bool ignore) {
    if (_voice->ignoreListenerVolume == ignore) return;
    auto lock = AudioMixer::Instance().Lock();
    _voice->ignoreListenerVolume = ignore;
}

bool AudioSource::IgnoreListenerPause() const {
    return _voice->ignoreListenerPause;
}
void AudioSource::SetIgnoreListenerPause(bool ignore) {
    auto lock = AudioMixer::Instance().Lock();
    _voice->ignoreListenerPause = ignore;
}
