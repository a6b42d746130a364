#pragma once
// The one sound service of the game: the music list (one looping source per piece, at most one
// playing, with a music volume, fades and the persisted music mute), the named sources reached by
// key (the fireworks), and one-shot effects played by resource path on the manager's own source,
// which follow the effects switch (the listener's volume). Created on first use on a scene object
// "AudioManager" kept across scene loads, and lives for the whole run.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

class AudioManager : public Behaviour {
  public:
    // The music table, by music index (the values of Enums::BGMType); start-up registers it in
    // this order, each piece looping. LONDON_2 plays the same piece as LONDON on a source of its own.
    static constexpr std::array<std::string_view, 13> kBgmResourcePaths = {
        "Sounds/New_Sound/BGM_LONDON",       "Sounds/New_Sound/BGM_FRANCE",  "Sounds/New_Sound/BGM_EGYPT",
        "Sounds/New_Sound/BGM_INDIA",        "Sounds/New_Sound/BGM_CHINA",   "Sounds/New_Sound/BGM_JAPAN",
        "Sounds/New_Sound/BGM_USA",          "Sounds/New_Sound/BGM_LONDON",  "Sounds/New_Sound/BGM_LOBBY",
        "Sounds/New_Sound/CUT_SCENE_1",      "Sounds/New_Sound/CUT_SCENE_2", "Sounds/New_Sound/CUT_SCENE_3",
        "Sounds/New_Sound/QUIZ_RELEASE_TIME"};
    static constexpr std::string_view kFireWorkResourcePath = "Sounds/New_Sound/GAME_FIREWORK";

    static AudioManager& GetSharedInstance();
    static bool HasInstance() { return static_cast<bool>(_audioManager); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- music ----
    AudioSource* AddBgmAudioClip(std::string_view audioClipName, bool isLoop);
    // Where the music comes after the game starts (a browser downloads it after the first frame):
    // until MusicArrived, pieces are registered without their clips, quietly, and the piece asked
    // for starts when it comes.
    static void WaitForMusic() { _musicAwaited = true; }
    static void MusicArrived();
    // Leaves a piece that already plays as it is; otherwise stops all music and starts this one
    // from its beginning at the music volume, muted if the music switch is off.
    void PlayBGM(int index, float pitch = 1.0f);
    void StopBGM();
    void SetBgmVolume(float volume);
    // Slides the piece's volume to `targetVolume` over `fadeOutDuration` seconds of game time,
    // ending on the exact target; the music volume itself stays.
    void FadeBgm(int index, float targetVolume, float fadeOutDuration);
    // The music switch (also the mute while a rewarded video plays); stored under "IsBgmMute".
    void SetMute(bool isMute);
    bool IsBgmMute() const;
    const std::vector<Ref<AudioSource>>& GetBgmList() const { return _bgmAudioSourceList; }
    // Pitch 0 / 1 on every piece: playback freezes but still counts as playing.
    void PauseBGM();
    void ResumeBGM();
    int GetPlayingBgmIndex() const;
    void RemoveBgmAudioClip();

    // ---- effects switch and listener ----
    // Stored under "IsSfxMute"; mutes everything that follows the listener (all but music).
    void SetSfxMute(bool isMute);
    bool IsSfxMute() const;
    void SetSfxVolume(float volume);
    void SetListenerVolume(float volume);
    void SetPauseListener(bool isPause);

    // ---- one-shot effects ----
    void PlaySimpleSound(std::string_view path, float vol = 1.0f, bool ignoreListenerVolume = false);
    void PlaySimpleSound(const std::shared_ptr<AudioClip>& audioClip, float vol = 1.0f,
                         bool ignoreListenerVolume = false);
    // A free-standing positioned source, removed one second after its clip ends.
    void PlaySimple3DSound(std::string_view path, const Vector3& position);

    // ---- named sources ----
    std::shared_ptr<AudioClip> Add2DAudioClip(std::string_view audioClipName, std::string_view key,
                                              bool isLoop);
    void Add3DAudioClip(std::string_view audioClipName, std::string_view key, const Vector3& position,
                        bool isLoop);
    AudioSource* Add3DAudioClip(std::string_view audioClipName, std::string_view key, Node& parent,
                                float fadeOutDistance, bool isLoop);
    std::shared_ptr<AudioClip> ChangeBGM(std::string_view audioClipName, std::string_view key, bool isLoop);
    AudioSource* GetAudioSource(std::string_view key) const;
    std::shared_ptr<AudioClip> PlayAudioSource(std::string_view key);
    void PauseAudioSource(std::string_view key);
    void StopAudioSource(std::string_view key);
    bool GetIsAudioSourcePlaying(std::string_view key) const;
    void SetVolume(std::string_view key, float volume);
    void SetPitch(std::string_view key, float pitch);
    void SetLoop(std::string_view key, bool isLooping);
    void Remove3DAudioClip(std::string_view keyname);

    AudioSource& OneShotSource() const { return *_audioSource; }
    float BgmVolume() const { return _bgmVolume; }

  private:
    AudioSource* Music(int index) const;
    // The registered source for a named-source operation, or null after logging why.
    AudioSource* SourceWithClip(std::string_view key) const;
    bool Register(std::string_view key, AudioSource& source);
    Routine FadeRoutine(Ref<AudioSource> source, float targetVolume, float fadeOutDuration);
    Routine Remove3DSountObject(Ref<Node> object, double seconds);

    static inline Ref<AudioManager> _audioManager;
    static inline std::vector<Ref<AudioSource>> _bgmAudioSourceList;
    static inline std::vector<std::string> _bgmPaths;
    static inline bool _musicAwaited = false;
    // The piece last asked for and not stopped since, and its pitch, for music that comes late.
    static inline int _wantedBgm = -1;
    static inline float _wantedPitch = 1.0f;
    static inline std::map<std::string, Ref<AudioSource>, std::less<>> _audioSourceDictionary;
    float _bgmVolume = 1.0f;
    AudioSource* _audioSource = nullptr;
};
