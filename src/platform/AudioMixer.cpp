#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace {

// Frozen sources hold their place and are silent (pitch 0 included: a held sample would be a DC step).
bool IsFrozen(const AudioVoice& voice, const AudioMixer& mixer) {
    return voice.paused || voice.pitch <= 0.0f || (mixer.listenerPaused && !voice.ignoreListenerPause);
}

// Advances one play by `frames` clip frames; false once a play that does not loop has ended.
bool AdvancePlay(double& position, double frames, int64_t length, bool loop) {
    if (length <= 0) return false;
    position += frames;
    if (position < static_cast<double>(length)) return true;
    if (!loop) return false;
    position = std::fmod(position, static_cast<double>(length));
    return true;
}

// Adds one play of `clip` from `position` to `out`, the gain ramping from g0 to g1 over the block.
// Returns false once a play that does not loop has run past its last frame.
bool MixClip(const AudioClip& clip, double& position, double step, bool loop, float g0, float g1, float* out,
             int frames, int channels, int* rampIn = nullptr) {
    const int64_t length = clip.Frames();
    if (length <= 0) return false;
    // Samples not read (the null backend skips reading them): silent, but on time.
    if (!clip.IsLoaded()) return AdvancePlay(position, step * frames, length, loop);
    const int clipChannels = clip.Channels();
    const float scale = 1.0f / 32768.0f;
    for (int i = 0; i < frames; ++i) {
        if (position >= static_cast<double>(length)) {
            if (!loop) return false;
            position = std::fmod(position, static_cast<double>(length));
        }
        const auto i0 = static_cast<int64_t>(position);
        const float frac = static_cast<float>(position - static_cast<double>(i0));
        int64_t i1 = i0 + 1;
        if (i1 >= length) i1 = loop ? 0 : -1;  // a loop interpolates across its seam
        const int16_t* f0 = clip.FrameAt(i0);
        float l0 = f0[0];
        float r0 = clipChannels == 2 ? f0[1] : l0;
        float l1 = 0.0f, r1 = 0.0f;
        if (i1 >= 0) {
            const int16_t* f1 = clip.FrameAt(i1);
            l1 = f1[0];
            r1 = clipChannels == 2 ? f1[1] : l1;
        }
        float gain = (g0 + (g1 - g0) * (static_cast<float>(i + 1) / static_cast<float>(frames))) * scale;
        if (rampIn && *rampIn > 0) {
            gain *= 1.0f - static_cast<float>(*rampIn) / AudioMixer::kRampInFrames;
            --*rampIn;
        }
        const float left = (l0 + (l1 - l0) * frac) * gain;
        const float right = (r0 + (r1 - r0) * frac) * gain;
        if (channels == 1) {
            out[i] += 0.5f * (left + right);
        } else {
            out[i * channels] += left;
            out[i * channels + 1] += right;
        }
        position += step;
    }
    if (position >= static_cast<double>(length)) {
        if (!loop) return false;
        position = std::fmod(position, static_cast<double>(length));
    }
    return true;
}

// Keeps the sum under full scale: linear below 0.9, bending smoothly towards 1.0 above it.
float SoftLimit(float x) {
    const float a = std::fabs(x);
    if (a <= 0.9f) return x;
    const float bent = 0.9f + 0.1f * std::tanh((a - 0.9f) / 0.1f);
    return x < 0 ? -bent : bent;
}

}  // namespace

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

void AudioMixer::Add(AudioVoice* voice) {
    _voices.push_back(voice);
}

void AudioMixer::Remove(AudioVoice* voice) {
    Release(*voice);
    std::erase(_voices, voice);
}

bool AudioMixer::IsAudible(const AudioVoice& voice) const {
    return !IsFrozen(voice, *this) && voice.appliedGain > 0.0f;
}

void AudioMixer::Release(const AudioVoice& voice) {
    if (!IsAudible(voice)) return;
    if (_fading.size() > 64) _fading.erase(_fading.begin());  // nothing has rendered for a while
    if (voice.playing && voice.clip && voice.clip->IsLoaded())
        _fading.push_back({voice.clip, voice.position, voice.pitch, voice.loop, voice.appliedGain});
    for (const auto& shot : voice.oneShots)
        if (shot.clip->IsLoaded())
            _fading.push_back(
                {shot.clip, shot.position, voice.pitch, false, voice.appliedGain * shot.volumeScale});
}

float AudioMixer::TargetGain(const AudioVoice& voice) const {
    if (voice.mute) return 0.0f;
    const float volume = std::clamp(voice.volume, 0.0f, 1.0f);
    return voice.ignoreListenerVolume ? volume : volume * std::clamp(listenerVolume, 0.0f, 1.0f);
}

void AudioMixer::Mix(float* out, int frames, int channels, int rate) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * channels, 0.0f);
    if (frames <= 0 || channels <= 0 || rate <= 0) return;
    auto lock = Lock();
    for (AudioVoice* voice : _voices) {
        if ((!voice->playing && voice->oneShots.empty()) || IsFrozen(*voice, *this)) continue;
        const float target = TargetGain(*voice);
        const float from = voice->appliedGain;
        voice->appliedGain = target;
        const double pitch = std::max(0.0f, voice->pitch);
        if (voice->playing && voice->clip) {
            const double step = pitch * voice->clip->Frequency() / rate;
            if (!MixClip(*voice->clip, voice->position, step, voice->loop, from, target, out, frames,
                         channels, &voice->rampIn)) {
                voice->playing = false;
                voice->position = 0.0;
            }
        }
        for (auto& shot : voice->oneShots) {
            const double step = pitch * shot.clip->Frequency() / rate;
            if (!MixClip(*shot.clip, shot.position, step, false, from * shot.volumeScale,
                         target * shot.volumeScale, out, frames, channels)) {
                shot.clip.reset();
            }
        }
        std::erase_if(voice->oneShots, [](const AudioVoice::OneShot& shot) { return !shot.clip; });
    }
    for (auto& fade : _fading) {
        MixClip(*fade.clip, fade.position, fade.pitch * fade.clip->Frequency() / rate, fade.loop, fade.gain,
                0.0f, out, frames, channels);
    }
    _fading.clear();
    for (ptrdiff_t i = 0; i < static_cast<ptrdiff_t>(frames) * channels; ++i) out[i] = SoftLimit(out[i]);
}

void AudioMixer::Reset() {
    auto lock = Lock();
    _fading.clear();
    listenerVolume = 1.0f;
    listenerPaused = false;
}

void AudioMixer::Advance(double seconds) {
    if (seconds <= 0.0) return;
    auto lock = Lock();
    _fading.clear();
    for (AudioVoice* voice : _voices) {
        if ((!voice->playing && voice->oneShots.empty()) || IsFrozen(*voice, *this)) continue;
        voice->appliedGain = TargetGain(*voice);
        voice->rampIn = 0;
        const double pitch = std::max(0.0f, voice->pitch);
        if (voice->playing && voice->clip) {
            if (!AdvancePlay(voice->position, seconds * pitch * voice->clip->Frequency(),
                             voice->clip->Frames(), voice->loop)) {
                voice->playing = false;
                voice->position = 0.0;
            }
        }
        std::erase_if(voice->oneShots, [&](AudioVoice::OneShot& shot) {
            return !AdvancePlay(shot.position, seconds * pitch * shot.clip->Frequency(), shot.clip->Frames(),
                                false);
        });
    }
}

void AudioMixer::UnloadIdleClips() {
    auto lock = Lock();
    AudioClip::UnloadIdle([this](const AudioClip& clip) {
        for (const AudioVoice* voice : _voices) {
            if (voice->playing && voice->clip.get() == &clip) return true;
            for (const auto& shot : voice->oneShots)
                if (shot.clip.get() == &clip) return true;
        }
        for (const auto& fade : _fading)
            if (fade.clip.get() == &clip) return true;
        return false;
    });
}
