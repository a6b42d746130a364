#pragma once
// The software mixer behind every AudioSource. It holds the playing state of each source (clip,
// position, one-shots) and renders them, resampled for pitch and output rate, with the listener's
// volume and pause applied. The SDL_mixer backend calls Mix from its audio thread; the null
// backend calls Advance once per frame so that positions and endings keep the same timing with no
// device. A single instance lives for the whole run; every access holds its mutex.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/AudioClip.h"

struct AudioVoice {
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double position = 0.0;  // in clip frames
    };

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;
    bool playing = false;
    bool paused = false;
    double position = 0.0;     // in clip frames
    float appliedGain = 0.0f;  // last gain written, so changes ramp over one block instead of clicking
    int rampIn = 0;            // frames left of the fade-in that starts every Play (a loop starts mid-wave)
    std::vector<OneShot> oneShots;
};

class AudioMixer {
  public:
    static constexpr int kRampInFrames =
        128;  // ~3 ms: too short to soften an attack, long enough not to click

    static AudioMixer& Instance();

    // Only while a device's audio thread mixes is there anyone to lock against; with the null
    // backend every access is on the main thread and the lock is left untaken.
    std::unique_lock<std::mutex> Lock() {
        if (!_threaded.load(std::memory_order_relaxed)) return std::unique_lock(_mutex, std::defer_lock);
        return std::unique_lock(_mutex);
    }
    // Set before a device starts calling Mix from its thread, cleared once it has stopped.
    void SetThreaded(bool threaded) { _threaded.store(threaded, std::memory_order_seq_cst); }

    // Caller holds the lock.
    void Add(AudioVoice* voice);
    void Remove(AudioVoice* voice);
    // What `voice` plays right now fades out over the next block instead of stopping dead (a cut
    // mid-wave clicks). Called before a stop, pause, restart or clip change.
    void Release(const AudioVoice& voice);
    float TargetGain(const AudioVoice& voice) const;

    float listenerVolume = 1.0f;
    bool listenerPaused = false;

    // Renders `frames` frames of `channels` interleaved floats at `rate` Hz into `out` (overwritten)
    // and moves every playing position on. Takes the lock.
    void Mix(float* out, int frames, int channels, int rate);
    // Moves every playing position on by `seconds` without rendering. Takes the lock.
    void Advance(double seconds);
    // Frees the samples of long clips that no source plays, fades or holds paused. Takes the lock.
    void UnloadIdleClips();
    // Drops what is still fading out and puts the listener back at full volume, unpaused: the end
    // of a run leaves nothing behind for the next. Takes the lock.
    void Reset();

  private:
    struct Fading {
        std::shared_ptr<AudioClip> clip;
        double position;
        double pitch;
        bool loop;
        float gain;
    };

    AudioMixer() = default;
    bool IsAudible(const AudioVoice& voice) const;
    std::mutex _mutex;
    std::atomic<bool> _threaded{false};
    std::vector<AudioVoice*> _voices;
    std::vector<Fading> _fading;
};
