#pragma once
// The game's own trailer, played full screen while the rewarded-video service shows a video that
// the game draws (the desktop's): the globe turning, a board merging up to a landmark, then the
// logo, with the seconds left and a close button that asks, then ends the video without its reward. It
// follows the service's playback each frame, so it needs no call to start or stop; while it
// plays, every other canvas is hidden (and keeps running), the scene's cameras draw nothing and
// its own camera draws in their place. Created with AdManager on a node kept across scene loads;
// lives for the whole run.

#include <array>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"

class Button;
class Camera;
class Canvas;
class Image;
class MeshRenderer;
class ParticleEffect;
class Text;

class AdVideoUIController : public Behaviour {
  public:
    static constexpr int kTrailerLayer = 30;
    // Where each act begins, as a share of the video's length.
    static constexpr double kBoardActStart = 0.30;
    static constexpr double kLogoActStart = 0.78;
    static constexpr int kMergeSteps = 7;  // tier 1 up to the UK's landmark, tier 8

    // Builds the trailer's nodes (hidden) under a new root kept across scene loads.
    static AdVideoUIController& Create();

    void Update() override;
    void OnDestroy() override;

    bool isPlaying() const { return _isPlaying; }
    // The close button and the back key while it plays ask first (Continue / Close): closing
    // ends the video without its reward. The video holds while asked.
    void BackButtonEvent();
    void AskToClose();
    void AnswerClose(bool close);
    bool IsAskingToClose() const;

    // Set by Create.
    Ref<Node> _stage, _canvasRoot, _globe, _board, _logo;
    Ref<Camera> _camera;
    Ref<Canvas> _canvas;
    Ref<Text> _countdownText, _captionText;
    Ref<Image> _progressFill, _fade;
    Ref<Button> _closeButton;
    Ref<Node> _closeQuestion;
    std::array<Ref<MeshRenderer>, kMergeSteps + 1> _blocks{};  // the snake path's tiles
    Ref<MeshRenderer> _mover;
    Ref<ParticleEffect> _fireworks;  // over the landmark as it is built
    std::vector<Ref<Node>> _logoList;  // one per language, by language code order

  private:
    void Begin();
    // Gives the screen back; while the run tears down, the back-key list may be gone already.
    void End(bool isTearingDown);
    void Draw(double elapsed, double duration);
    void DrawBoard(double actTime, double actLength);
    void SetCaption(const char* id);

    bool _isPlaying = false;
    const char* _captionId = nullptr;
    bool _isLandmarkShown = false;
    std::vector<Ref<Canvas>> _hiddenCanvases;
    // The scene cameras' culling masks, emptied while the video covers them.
    std::vector<std::pair<Ref<Camera>, int>> _quietCameras;
};
