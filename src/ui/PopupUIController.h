#pragma once
// The one message box of a scene: a title, a text and an OK button, with a Cancel button in its
// two-button form and a close cross. Callers pass texts already localised and up to three events
// (OK, Cancel, back key); an event runs once, before the box closes, and is then cleared. Closing
// by the cross runs none. Lives with its scene; reached through `_instance`.

#include <functional>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Button;
class RectTransform;
class Text;

class PopupUIController : public RegisteredInstance<PopupUIController, PanelController> {
public:
    using Event = std::function<void()>;
    static constexpr const char* kButtonTouchSound = "Sounds/New_Sound/UI_BUTTON_TOUCH";
    static constexpr const char* kPopupCloseSound = "Sounds/New_Sound/UI_POPUP_CLOSE";


    void Start() override;

    // The one-button form: OK alone, at the single-button place.
    void SetOnPopupUI(std::string_view title, std::string_view script, std::string_view okButtonString,
                      Event okButtonEvent);
    // The two-button form. An empty back event keeps the one stored before.
    void SetOnPopupUI(std::string_view title, std::string_view script, std::string_view okButtonString,
                      std::string_view cancelButtonString, Event okButtonEvent, Event cancelButtonEvent,
                      Event backbuttonEvent);

    void OkButtonEvent();
    void CancelButtonEvent();
    void BackButtonEvent();
    void CloseUI();

    // Set by the prefab.
    Ref<Text> _titleText, _scriptText;
    Ref<Button> _okButton, _cancelButton, _closeButton;
    Ref<RectTransform> _singleButtonAnchor;

private:
    void Show(std::string_view title, std::string_view script, std::string_view okButtonString);
    static void SetButtonLabel(Button& button, std::string_view label);

    Vector2 _okButtonPos{0, 0};
    Vector2 _singleButtonPos{0, 0};
    Event _okButtonEvent, _cancelButtonEvent, _backbuttonEvent;
};
