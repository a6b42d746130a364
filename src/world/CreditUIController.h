#pragma once
// The credits screen, opened from the settings: the text blocks scroll up in an endless loop
// while the scene's camera makes its credits move behind them. Three hidden buttons, tapped
// first, second, third, give a landmark block on a loaded board; any other order breaks the
// sequence until the screen is opened again. Lives with its scene; reached through `_instance`.

#include <vector>

#include "board/PlayContext.h"
#include "platform/Math.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Button;
class RectTransform;
class SettingUIController;

class CreditUIController : public RegisteredInstance<CreditUIController, PanelController> {
public:
    static constexpr float kScrollSpeed = 50.0f;
    static constexpr float kWrapHeight = 1700.0f;

    void Start() override;
    void Update() override;

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();

    void FirstCheatButton();
    void SecondCheatButton();
    void ThirdCheatButton();
    int cheatPhase() const { return _cheatPhase; }

    // Given by its scene: the game it runs over in the in-game scene (the play screen and camera
    // step aside, the board takes the landmark), and the settings it takes the place of.
    PlayContext _play;
    Ref<SettingUIController> _settings;

    // Set by the prefab.
    Ref<Button> _closeButton, _firstCheatButton, _secondCheatButton, _thirdCheatButton;
    std::vector<Ref<RectTransform>> _contentsTransform;

private:
    Vector2 _contentsPos{0, 0};
    int _cheatPhase = 0;
};
