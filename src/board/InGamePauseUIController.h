#pragma once
// The pause panel of the in-game scene: back to the board, the settings, and restart or leave,
// each behind a confirmation. While open it blurs the board, one step every 0.1 s up to five,
// and unblurs it the same way once closed.
// One per in-game scene, registered in `_instance` while it is loaded (the settings find it).

#include "board/PlayContext.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Blur;
class Button;
class RectTransform;

class InGamePauseUIController : public RegisteredInstance<InGamePauseUIController, PanelController> {
  public:
    static constexpr float kBlurStepSeconds = 0.1f;
    static constexpr int kBlurIterations = 5;

    static InGamePauseUIController& Create(Node& parent);
    // The board, session and screen a restart and the strips work on.
    void SetPlayContext(const PlayContext& play) { _play = play; }

    void Start() override;

    void SetOnUI();
    void SetHideUI(bool isHide);
    void CloseUI();
    void BackButtonEvent() { CloseUI(); }
    int BlurIterations() const;
    bool IsBlurEnabled() const;

    Button* _closeButton = nullptr;
    Button* _restartButton = nullptr;
    Button* _goToMainButton = nullptr;
    Button* _settingButton = nullptr;
    RectTransform* _closeButtonRect = nullptr;

  private:
    void StartBlurRamp(bool isOn);
    void RestartButtonEvent();
    void GoToMainButtonEvent();
    Ref<Blur> _blur;
    PlayContext _play;
    bool _isBlurOn = false, _isBlurOnComplete = false, _isBlurOff = false, _isBlurOffComplete = true;
};
