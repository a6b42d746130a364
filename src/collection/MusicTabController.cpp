#include "collection/MusicTabController.h"

#include <string>

#include "audio/AudioManager.h"
#include "collection/CollectionLayout.h"
#include "collection/CollectionUIController.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Debug.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

template <class T>
T* Part(Node& entry, std::string_view path) {
    Node* node = entry.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

void MusicTabController::SizeArrays() {
    const size_t count = _contents.size();
    _playButtons.assign(count, nullptr);
    _lockImages.assign(count, nullptr);
    _playTimes.assign(count, nullptr);
    _titleText.assign(count, nullptr);
    _countryText.assign(count, nullptr);
    _playOrStopImages.assign(count, nullptr);
    _playingImages.assign(count, nullptr);
    _cdFrameImages.assign(count, nullptr);
    _cdImages.assign(count, nullptr);
}

void MusicTabController::TakeParts() {
    if (_started) return;
    _started = true;
    Debug::Log("MusicTabController Start");
    SizeArrays();
    _playList = AudioManager::GetSharedInstance().GetBgmList();
    for (size_t i = 0; i < _contents.size(); ++i) {
        Node& entry = *_contents[i];
        _playButtons[i] = Part<Button>(entry, "Button_Play");
        _lockImages[i] = entry.Find("Locked");
        _playTimes[i] = Part<Text>(entry, "Button_Play/Play_Time");
        _titleText[i] = Part<Text>(entry, "Text_Songtitle");
        _countryText[i] = Part<Text>(entry, "Text");
        _playOrStopImages[i] = Part<Image>(entry, "Button_Play/Image_Play");
        _playingImages[i] = Part<Image>(entry, "Button_Play/Image_Filled");
        _cdFrameImages[i] = Part<Image>(entry, "CD/Image_Frame");
        _cdImages[i] = Part<Image>(entry, "CD/Image_R");
        ResetEntry(i);
        const int index = static_cast<int>(i);
        if (_playButtons[i]) _playButtons[i]->AddListener([this, index] { PressPlay(index); });
    }
    CheckUnlockedMusic();
}

void MusicTabController::Start() {
    TakeParts();
}

float MusicTabController::ClipLength(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _playList.size()) return 0;
    const AudioSource* source = _playList[static_cast<size_t>(index)].Get();
    if (!source || !source->Clip()) return 0;
    return static_cast<float>(source->Clip()->Length());
}

bool MusicTabController::IsFound(size_t index) const {
    const auto& found = GameData::GetFoundList(Enums::CollectionRewardType::Music);
    return index < found.size() && found[index] != 0;
}

void MusicTabController::CheckUnlockedMusic() {
    TakeParts();
    for (size_t i = 0; i < _contents.size(); ++i) {
        // A piece without a clip (no such file) looks locked too: there is nothing to play.
        const bool locked = !IsFound(i) || ClipLength(static_cast<int>(i)) <= 0;
        if (_lockImages[i]) _lockImages[i]->SetActive(locked);
    }
}

void MusicTabController::ResetEntry(size_t index) {
    if (_playTimes[index]) {
        const float length = ClipLength(static_cast<int>(index));
        _playTimes[index]->SetText(length > 0 ? CollectionLayout::ClipLength(length) : "--:--");
    }
    if (_playingImages[index]) _playingImages[index]->fillAmount = 0;
    if (_playOrStopImages[index]) _playOrStopImages[index]->SetSprite(_playImage);
    if (_cdImages[index]) _cdImages[index]->node().transform.SetLocalEulerAngles({0, 0, 0});
}

void MusicTabController::ResetUI() {
    _isPlaying = false;
    for (size_t i = 0; i < _contents.size(); ++i) ResetEntry(i);
}

void MusicTabController::ResetTimer() {
    AudioManager::GetSharedInstance().StopBGM();
    for (size_t i = 0; i < _contents.size(); ++i) ResetEntry(i);
}

void MusicTabController::PressPlay(int index) {
    AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_BUTTON_TOUCH");
    if (index < 0 || static_cast<size_t>(index) >= _contents.size()) return;
    const auto i = static_cast<size_t>(index);
    if (!IsFound(i)) {
        auto& l10n = LocalizationManager::GetSharedInstance();
        const std::string line = LocalizationManager::ReplaceAll(
            l10n.GetLocalizedString("Collect_Notice1").value_or(""), "*",
            l10n.GetCountryName(Constants::GetCountryType(index)));
        if (auto* screen = CollectionUIController::_instance.Get()) screen->SetOnAngnePopUp(true, line);
        return;
    }
    if (ClipLength(index) <= 0) {
        Debug::LogWarning("MusicTabController: no clip for music " + std::to_string(index));
        return;
    }
    if (index == _currentPlayingBGM && _isPlaying) {
        _isPlaying = false;
        if (_playOrStopImages[i]) _playOrStopImages[i]->SetSprite(_playImage);
        ResetTimer();
        return;
    }
    if (index != _currentPlayingBGM) ResetTimer();
    _isPlaying = true;
    if (_playOrStopImages[i]) _playOrStopImages[i]->SetSprite(_stopImage);
    AudioManager::GetSharedInstance().PlayBGM(index, 1.0f);
    _currentPlayingBGM = index;
}

void MusicTabController::Update() {
    if (!_isPlaying || _currentPlayingBGM < 0 || static_cast<size_t>(_currentPlayingBGM) >= _contents.size()) return;
    const auto i = static_cast<size_t>(_currentPlayingBGM);
    const float length = ClipLength(_currentPlayingBGM);
    if (length <= 0) return;
    const AudioSource* source = _playList[i].Get();
    if (_playingImages[i]) _playingImages[i]->fillAmount += Time::deltaTime() / length;
    _timer = length - static_cast<float>(source->Time());
    if (_playTimes[i]) _playTimes[i]->SetText(CollectionLayout::Countdown(_timer));
    if (_cdImages[i]) {
        Transform& disc = _cdImages[i]->node().transform;
        disc.SetLocalRotation(disc.localRotation() * glm::angleAxis(glm::radians(-5.0f), Vector3{0, 0, 1}));
    }
    if (_timer <= 0.1f && _playingImages[i]) _playingImages[i]->fillAmount = 0;
}
