#include "audio/AudioManager.h"

#include <algorithm>

#include "platform/AudioListener.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"
#include "platform/Time.h"

namespace {

constexpr const char* kBgmMuteKey = "IsBgmMute";
constexpr const char* kSfxMuteKey = "IsSfxMute";

}  // namespace

AudioManager& AudioManager::GetSharedInstance() {
    if (AudioManager* existing = _audioManager.Get()) return *existing;
    _audioSourceDictionary.clear();
    _bgmAudioSourceList.clear();
    _bgmPaths.clear();
    _wantedBgm = -1;
    Node& node = Node::Create("AudioManager");
    AudioManager& manager = node.AddComponent<AudioManager>();
    manager._audioSource = &node.AddComponent<AudioSource>();
    node.AddComponent<AudioListener>();
    Node::DontDestroyOnLoad(node);
    _audioManager = &manager;
    return manager;
}

void AudioManager::Awake() {
    Debug::Log("AudioManager Awake");
}

void AudioManager::Start() {
    SetSfxMute(IsSfxMute());
}

void AudioManager::OnDestroy() {
    if (_audioManager == this) _audioManager = nullptr;
}

// ---- music ----

AudioSource* AudioManager::AddBgmAudioClip(std::string_view audioClipName, bool isLoop) {
    auto clip = _musicAwaited ? nullptr : AudioClip::Load(audioClipName);
    Node& child = Node::Create(audioClipName.substr(audioClipName.rfind('/') + 1), &node());
    AudioSource& source = child.AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    source.SetLoop(isLoop);
    source.SetSpatialBlend(0.0f);
    // Music has its own switch: the effects switch (the listener's volume and pause) leaves it alone.
    source.SetIgnoreListenerVolume(true);
    source.SetIgnoreListenerPause(true);
    _bgmAudioSourceList.emplace_back(source);
    _bgmPaths.emplace_back(audioClipName);
    return &source;
}

void AudioManager::MusicArrived() {
    if (!_musicAwaited) return;
    _musicAwaited = false;
    if (!_audioManager) return;
    Debug::Log("AudioManager: the music arrived");
    for (size_t i = 0; i < _bgmAudioSourceList.size() && i < _bgmPaths.size(); ++i) {
        auto& source = _bgmAudioSourceList[i];
        if (source && !source->Clip()) source->SetClip(AudioClip::Load(_bgmPaths[i]));
    }
    const int wanted = _wantedBgm;
    if (wanted >= 0) _audioManager->PlayBGM(wanted, _wantedPitch);
}

AudioSource* AudioManager::Music(int index) const {
    if (index < 0 || index >= static_cast<int>(_bgmAudioSourceList.size()) ||
        !_bgmAudioSourceList[static_cast<size_t>(index)]) {
        Debug::LogError("AudioManager: no music at index " + std::to_string(index));
        return nullptr;
    }
    return _bgmAudioSourceList[static_cast<size_t>(index)].Get();
}

void AudioManager::PlayBGM(int index, float pitch) {
    AudioSource* source = Music(index);
    if (!source || source->IsPlaying()) return;
    StopBGM();
    _wantedBgm = index;
    _wantedPitch = pitch;
    source->SetPitch(pitch);
    source->SetVolume(_bgmVolume);
    source->SetMute(IsBgmMute());
    source->Play();
}

void AudioManager::StopBGM() {
    _wantedBgm = -1;
    for (auto& source : _bgmAudioSourceList)
        if (source) source->Stop();
}

void AudioManager::SetBgmVolume(float volume) {
    _bgmVolume = volume;
    for (auto& source : _bgmAudioSourceList)
        if (source) source->SetVolume(volume);
}

void AudioManager::FadeBgm(int index, float targetVolume, float fadeOutDuration) {
    AudioSource* source = Music(index);
    if (!source) return;
    // Fades are not named: a new fade of the same piece runs beside an older one.
    StartRoutine(FadeRoutine(Ref<AudioSource>(source), targetVolume, fadeOutDuration));
}

Routine AudioManager::FadeRoutine(Ref<AudioSource> source, float targetVolume, float fadeOutDuration) {
    const float startVolume = source->Volume();
    double elapsed = 0.0;
    while (source) {
        // The test comes before the step, so the last frame always writes the exact target.
        if (elapsed >= fadeOutDuration) {
            source->SetVolume(targetVolume);
            co_return;
        }
        elapsed += Time::deltaTime();
        const float k = std::clamp(static_cast<float>(elapsed / fadeOutDuration), 0.0f, 1.0f);
        source->SetVolume(startVolume + (targetVolume - startVolume) * k);
        co_await NextFrame();
    }
}

void AudioManager::SetMute(bool isMute) {
    Preferences::SetInt(kBgmMuteKey, isMute ? 1 : 0);
    for (auto& source : _bgmAudioSourceList)
        if (source) source->SetMute(isMute);
}

bool AudioManager::IsBgmMute() const {
    return Preferences::GetInt(kBgmMuteKey, 0) != 0;
}

void AudioManager::PauseBGM() {
    for (auto& source : _bgmAudioSourceList)
        if (source) source->SetPitch(0.0f);
}

void AudioManager::ResumeBGM() {
    for (auto& source : _bgmAudioSourceList)
        if (source) source->SetPitch(1.0f);
}

int AudioManager::GetPlayingBgmIndex() const {
    for (size_t i = 0; i < _bgmAudioSourceList.size(); ++i)
        if (_bgmAudioSourceList[i] && _bgmAudioSourceList[i]->IsPlaying()) return static_cast<int>(i);
    return -1;
}

void AudioManager::RemoveBgmAudioClip() {
    for (auto it = _bgmAudioSourceList.rbegin(); it != _bgmAudioSourceList.rend(); ++it)
        if (*it) Node::Destroy((*it)->node());
    _bgmAudioSourceList.clear();
    _bgmPaths.clear();
}

// ---- effects switch and listener ----

void AudioManager::SetSfxMute(bool isMute) {
    Preferences::SetInt(kSfxMuteKey, isMute ? 1 : 0);
    AudioListener::SetVolume(isMute ? 0.0f : 1.0f);
}

bool AudioManager::IsSfxMute() const {
    return Preferences::GetInt(kSfxMuteKey, 0) != 0;
}

void AudioManager::SetSfxVolume(float volume) {
    AudioListener::SetVolume(volume);
}

void AudioManager::SetListenerVolume(float volume) {
    AudioListener::SetVolume(volume);
}

void AudioManager::SetPauseListener(bool isPause) {
    AudioListener::SetPause(isPause);
}

// ---- one-shot effects ----

void AudioManager::PlaySimpleSound(std::string_view path, float vol, bool ignoreListenerVolume) {
    PlaySimpleSound(AudioClip::Load(path), vol, ignoreListenerVolume);
}

void AudioManager::PlaySimpleSound(const std::shared_ptr<AudioClip>& audioClip, float vol,
                                   bool ignoreListenerVolume) {
    if (!audioClip) return;  // a missing resource was logged where it was loaded
    _audioSource->PlayFlatOneShot(audioClip, vol, ignoreListenerVolume);
}

void AudioManager::PlaySimple3DSound(std::string_view path, const Vector3& position) {
    auto clip = AudioClip::Load(path);
    if (!clip) return;
    Node& object = Node::Create(path.substr(path.rfind('/') + 1));
    object.transform.SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(false);
    source.Play();
    StartRoutine(Remove3DSountObject(Ref<Node>(object), clip->Length() + 1.0));
}

Routine AudioManager::Remove3DSountObject(Ref<Node> object, double seconds) {
    co_await Wait(seconds);
    if (object) Node::Destroy(*object);
}

// ---- named sources ----

bool AudioManager::Register(std::string_view key, AudioSource& source) {
    auto [it, added] = _audioSourceDictionary.emplace(std::string(key), Ref<AudioSource>(source));
    if (!added)
        Debug::LogError("AudioManager: a sound is already registered under the key " + std::string(key));
    return added;
}

std::shared_ptr<AudioClip> AudioManager::Add2DAudioClip(std::string_view audioClipName, std::string_view key,
                                                        bool isLoop) {
    if (_audioSourceDictionary.contains(key)) {
        Debug::LogError("AudioManager: a sound is already registered under the key " + std::string(key));
        return nullptr;
    }
    auto clip = AudioClip::Load(audioClipName);
    Node& child = Node::Create("AudioSource_" + std::string(key), &node());
    child.SetName(key);
    AudioSource& source = child.AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(isLoop);
    source.SetVolume(1.0f);
    source.SetSpatialBlend(0.0f);
    Register(key, source);
    return clip;
}

void AudioManager::Add3DAudioClip(std::string_view audioClipName, std::string_view key,
                                  const Vector3& position, bool isLoop) {
    if (_audioSourceDictionary.contains(key)) {
        Debug::LogError("AudioManager: a sound is already registered under the key " + std::string(key));
        return;
    }
    Node& child = Node::Create(key, &node());
    child.transform.SetPosition(position);
    AudioSource& source = child.AddComponent<AudioSource>();
    source.SetClip(AudioClip::Load(audioClipName));
    source.SetLoop(isLoop);
    source.SetVolume(1.0f);
    Register(key, source);
}

AudioSource* AudioManager::Add3DAudioClip(std::string_view audioClipName, std::string_view key, Node& parent,
                                          float fadeOutDistance, bool isLoop) {
    if (_audioSourceDictionary.contains(key)) {
        Debug::LogError("AudioManager: a sound is already registered under the key " + std::string(key));
        return nullptr;
    }
    Node& child = Node::Create(key, &parent);
    child.transform.SetLocalPosition(Vector3(0, 0, 0));
    AudioSource& source = child.AddComponent<AudioSource>();
    source.SetClip(AudioClip::Load(audioClipName));
    source.SetLoop(isLoop);
    source.SetVolume(1.0f);
    source.SetDopplerLevel(0.0f);
    source.SetMinDistance(5.0f);
    source.SetMaxDistance(fadeOutDistance);
    source.SetRolloffMode(AudioRolloffMode::Linear);
    Register(key, source);
    return &source;
}

std::shared_ptr<AudioClip> AudioManager::ChangeBGM(std::string_view audioClipName, std::string_view key,
                                                   bool isLoop) {
    AudioSource* source = GetAudioSource(key);
    if (!source) return nullptr;
    source->SetClip(AudioClip::Load(audioClipName));
    source->SetLoop(isLoop);
    source->node().SetName(key);
    source->SetSpatialBlend(0.0f);
    return source->Clip();
}

AudioSource* AudioManager::GetAudioSource(std::string_view key) const {
    auto it = _audioSourceDictionary.find(key);
    if (it == _audioSourceDictionary.end() || !it->second) {
        Debug::LogError("AudioManager: no sound registered under the key " + std::string(key));
        return nullptr;
    }
    return it->second.Get();
}

AudioSource* AudioManager::SourceWithClip(std::string_view key) const {
    AudioSource* source = GetAudioSource(key);
    if (!source) return nullptr;
    if (!source->Clip()) {
        Debug::Log("key : " + std::string(key) + "\tAudioClip is null");
        return nullptr;
    }
    return source;
}

std::shared_ptr<AudioClip> AudioManager::PlayAudioSource(std::string_view key) {
    AudioSource* source = SourceWithClip(key);
    if (!source) return nullptr;
    source->Play();
    return source->Clip();
}

void AudioManager::PauseAudioSource(std::string_view key) {
    if (AudioSource* source = SourceWithClip(key)) source->Pause();
}

void AudioManager::StopAudioSource(std::string_view key) {
    if (AudioSource* source = SourceWithClip(key)) source->Stop();
}

bool AudioManager::GetIsAudioSourcePlaying(std::string_view key) const {
    AudioSource* source = SourceWithClip(key);
    return source && source->IsPlaying();
}

void AudioManager::SetVolume(std::string_view key, float volume) {
    if (AudioSource* source = SourceWithClip(key)) source->SetVolume(volume);
}

void AudioManager::SetPitch(std::string_view key, float pitch) {
    if (AudioSource* source = SourceWithClip(key)) source->SetPitch(pitch);
}

void AudioManager::SetLoop(std::string_view key, bool isLooping) {
    if (AudioSource* source = SourceWithClip(key)) source->SetLoop(isLooping);
}

void AudioManager::Remove3DAudioClip(std::string_view keyname) {
    auto it = _audioSourceDictionary.find(keyname);
    if (it != _audioSourceDictionary.end()) _audioSourceDictionary.erase(it);
}
