#pragma once
// The world scene's top-level interface controller: the scene's base back-key handler, which asks
// whether to quit, and the question whether to continue an unfinished game. One per world scene,
// registered in `_instance` while the scene is loaded.

#include <functional>

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/SceneInstance.h"

class PopupUIController;

class WorldUIController : public RegisteredInstance<WorldUIController> {
public:
    static constexpr float kContinueDelay = 0.5f;

    // Opens the treasure tutorial on its world page, and the scene's message box that asks its
    // questions (the scene gives both).
    std::function<void()> _openTreasureTutorial;
    Ref<PopupUIController> _popup;

    void Start() override;

    // Asks whether to continue the saved board `delay` seconds from now.
    void SetOnContinuePopupUI(float delay);
    Routine DelayContinuePopup(float delay);
    void SetOnOffCountrySelectUI(bool isOn);
    // The quit question.
    void BackButtonEvent();

private:
    void ContinueYes();
    void ContinueNo();
};
