#pragma once
// The world scene's top-level interface controller: the scene's base back-key handler, which asks
// whether to quit, and the question whether to continue an unfinished game. One per world scene,
// registered in `_instance` while the scene is loaded.

#include <functional>

#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class WorldUIController : public RegisteredInstance<WorldUIController> {
public:
    static constexpr float kContinueDelay = 0.5f;

    // Opens the treasure tutorial on its world page (the scene gives it).
    std::function<void()> _openTreasureTutorial;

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
