#include "ui/PopupUIController.h"

#include "audio/AudioManager.h"
#include "localization/LocalizationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

// Runs a stored event once: cleared before it runs, so an event that opens the popup again can
// store its own.
void RunOnce(PopupUIController::Event& event) {
    if (!event) return;
    auto run = std::move(event);
    event = nullptr;
    run();
}

}  // namespace

void PopupUIController::Start() {
    if (auto* rect = _okButton ? _okButton->node().GetComponent<RectTransform>() : nullptr) {
        _okButtonPos = rect->anchoredPosition;
    }
    if (_singleButtonAnchor) _singleButtonPos = _singleButtonAnchor->anchoredPosition;
    if (_okButton) _okButton->AddListener([this] { OkButtonEvent(); });
    if (_cancelButton) _cancelButton->AddListener([this] { CancelButtonEvent(); });
    if (_closeButton) {
        _closeButton->AddListener([this] {
            AudioManager::GetSharedInstance().PlaySimpleSound(kButtonTouchSound);
            CloseUI();
        });
    }
    CloseOnStart();
}

void PopupUIController::Show(std::string_view title, std::string_view script, std::string_view okButtonString) {
    SetOnPanel(true);
    if (_titleText) _titleText->SetText(title);
    if (_scriptText) {
        _scriptText->SetText(script);
        _scriptText->font = LocalizationManager::GetSharedInstance().GetCurrentFont();
    }
    if (_okButton) SetButtonLabel(*_okButton, okButtonString);
}

void PopupUIController::SetOnPopupUI(std::string_view title, std::string_view script,
                                     std::string_view okButtonString, Event okButtonEvent) {
    Show(title, script, okButtonString);
    _okButtonEvent = std::move(okButtonEvent);
    if (auto* rect = _okButton ? _okButton->node().GetComponent<RectTransform>() : nullptr) {
        rect->anchoredPosition = _singleButtonPos;
    }
    if (_cancelButton) _cancelButton->node().SetActive(false);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        AndroidBackButtonManager::VoidCallback::Of(*this, &PopupUIController::BackButtonEvent));
}

void PopupUIController::SetOnPopupUI(std::string_view title, std::string_view script,
                                     std::string_view okButtonString, std::string_view cancelButtonString,
                                     Event okButtonEvent, Event cancelButtonEvent, Event backbuttonEvent) {
    Show(title, script, okButtonString);
    _okButtonEvent = std::move(okButtonEvent);
    _cancelButtonEvent = std::move(cancelButtonEvent);
    if (backbuttonEvent) _backbuttonEvent = std::move(backbuttonEvent);
    if (auto* rect = _okButton ? _okButton->node().GetComponent<RectTransform>() : nullptr) {
        rect->anchoredPosition = _okButtonPos;
    }
    if (_cancelButton) {
        _cancelButton->node().SetActive(true);
        SetButtonLabel(*_cancelButton, cancelButtonString);
    }
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        AndroidBackButtonManager::VoidCallback::Of(*this, &PopupUIController::BackButtonEvent));
}

void PopupUIController::OkButtonEvent() {
    AudioManager::GetSharedInstance().PlaySimpleSound(kButtonTouchSound);
    RunOnce(_okButtonEvent);
    CloseUI();
}

void PopupUIController::CancelButtonEvent() {
    AudioManager::GetSharedInstance().PlaySimpleSound(kButtonTouchSound);
    RunOnce(_cancelButtonEvent);
    CloseUI();
}

void PopupUIController::BackButtonEvent() {
    RunOnce(_backbuttonEvent);
    CloseUI();
}

void PopupUIController::CloseUI() {
    ClosePanel();
    AudioManager::GetSharedInstance().PlaySimpleSound(kPopupCloseSound);
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        AndroidBackButtonManager::VoidCallback::Of(*this, &PopupUIController::BackButtonEvent));
}

void PopupUIController::SetButtonLabel(Button& button, std::string_view label) {
    if (Node* text = button.node().Find("Text")) {
        if (auto* t = text->GetComponent<Text>()) {
            t->SetText(label);
            t->font = LocalizationManager::GetSharedInstance().GetCurrentFont();
        }
    }
}
