#pragma once
// A player of one clip at a time, plus any number of overlapping one-shots, with the settings the
// game gives a source: loop, volume, pitch, mute, the two ignore-listener flags, and the spatial
// settings (blend, distances, roll-off, Doppler), which are kept as state only because the game's
// sound is 2D. A component of a scene object (or a plain object in tests); it lives as long as its
// node and is silent from the moment it is destroyed.

#include <memory>

#include "platform/AudioClip.h"
#include "platform/Node.h"

struct AudioVoice;

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    // Changing the clip stops the source, as a new clip always starts from its beginning.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const;

    // From the start (also after Pause). Without a clip nothing plays.
    void Play();
    void Stop();  // ends the clip and every one-shot; the position goes back to 0
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever this source plays, at this source's volume × volumeScale,
    // pitch and mute; one-shots never cut each other off.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // A plain 2D effect: the source set to `volume`, pitch 1, no spatial blend and far distances,
    // the listener's volume ignored or not, then `clip` played once on it.
    void PlayFlatOneShot(const std::shared_ptr<AudioClip>& clip, float volume, bool ignoreListenerVolume);
    // True while the clip plays (paused is not playing; pitch 0 still is) or a one-shot sounds.
    bool IsPlaying() const;
    // Playback position of the clip in seconds of the clip.
    double Time() const;
    void SetTime(double seconds);

    bool Loop() const;
    void SetLoop(bool loop);
    float Volume() const;
    void SetVolume(float volume);  // clamped to 0..1
    float Pitch() const;
    void SetPitch(float pitch);  // 0 freezes playback (the source still counts as playing)
    bool Mute() const;
    void SetMute(bool mute);  // a muted source keeps running, silently
    bool IgnoreListenerVolume() const;
    void SetIgnoreListenerVolume(bool ignore);
    bool IgnoreListenerPause() const;
    void SetIgnoreListenerPause(bool ignore);

    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend) { _spatialBlend = blend; }
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance) { _minDistance = distance; }
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }
    AudioRolloffMode RolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }
    float DopplerLevel() const { return _dopplerLevel; }
    void SetDopplerLevel(float level) { _dopplerLevel = level; }

  private:
    std::unique_ptr<AudioVoice> _voice;
    float _spatialBlend = 0.0f;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    float _dopplerLevel = 1.0f;
};
