#pragma once
// The Music tab of the collection: one entry per country's piece, locked until its music treasure
// is won. A won piece previews here with a countdown, a progress fill and a turning disc; another
// piece, another tab or closing the screen ends the preview. Lives with the collection screen.

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/SceneInstance.h"
#include "platform/Sprite.h"

class AudioSource;
class Button;
class Image;
class Text;

class MusicTabController : public RegisteredInstance<MusicTabController> {
  public:

    void Start() override;
    void Update() override;

    void CheckUnlockedMusic();
    // Ends the preview's display; the music plays on.
    void ResetUI();
    // Stops all music and resets every entry.
    void ResetTimer();
    void PressPlay(int index);
    bool IsPlaying() const { return _isPlaying; }
    int GetCurrentPlayingBGM() const { return _currentPlayingBGM; }
    // Seconds of entry `index`'s piece, 0 when it has no playable clip.
    float ClipLength(int index) const;

    SpritePtr _playImage, _stopImage;
    std::vector<Node*> _contents;
    std::vector<Button*> _playButtons;
    std::vector<Node*> _lockImages;
    std::vector<Text*> _playTimes;
    std::vector<Text*> _titleText;
    std::vector<Text*> _countryText;
    std::vector<Image*> _playOrStopImages;
    std::vector<Image*> _playingImages;
    std::vector<Image*> _cdFrameImages;
    std::vector<Image*> _cdImages;
    bool _isPlaying = false;
    int _currentPlayingBGM = -1;
    std::vector<Ref<AudioSource>> _playList;
    float _timer = 0;

  private:
    void TakeParts();
    void SizeArrays();
    void ResetEntry(size_t index);
    bool IsFound(size_t index) const;
    bool _started = false;
};
