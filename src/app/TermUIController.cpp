#include "app/TermUIController.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "localization/LocalizationManager.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/PopupUIController.h"

namespace {

constexpr int kPrivacy = 0;
constexpr int kTerm = 1;

bool IsKorean() {
    return LocalizationManager::HasInstance() &&
           LocalizationManager::GetSharedInstance().GetCurrentSystemLanguage() == SystemLanguage::Korean;
}

std::string Localized(std::string_view id) {
    if (!LocalizationManager::HasInstance()) return std::string(id);
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or(std::string(id));
}

void TouchSound() { AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_BUTTON_TOUCH"); }

using Callback = AndroidBackButtonManager::VoidCallback;

}  // namespace

void TermUIController::Awake() {
    _isPrivacyAgree = false;
    _isTermAgree = false;
}

void TermUIController::Start() {
    auto wire = [](const Ref<Button>& button, std::function<void()> action) {
        if (button) button->AddListener(std::move(action));
    };
    wire(_documents[kPrivacy].linkButton, [this] { PrivacyLinkEvent(); });
    wire(_documents[kTerm].linkButton, [this] { TermLinkEvent(); });
    wire(_documents[kPrivacy].agreeButton, [this] { PrivacyAgreeEvent(); });
    wire(_documents[kTerm].agreeButton, [this] { TermAgreeEvent(); });
    ShowCheck(kPrivacy, false);
    ShowCheck(kTerm, false);
    CloseOnStart();
}

void TermUIController::SetOnUI(std::function<void()> agreeTermComplete) {
    SetOnPanel(false);
    _agreeTermComplete = std::move(agreeTermComplete);
    if (Text* text = _documents[kPrivacy].text.Get()) text->SetText(DocumentText("Privacy"));
    if (Text* text = _documents[kTerm].text.Get()) text->SetText(DocumentText("Terms"));
    for (Document& document : _documents) {
        if (Text* text = document.text.Get(); text && LocalizationManager::HasInstance())
            text->font = LocalizationManager::GetSharedInstance().GetCurrentFont();
        SizeToText(document);
    }
    SetQuitPromptAsBackAction();
}

void TermUIController::SizeToText(Document& document) {
    Text* text = document.text.Get();
    RectTransform* content = document.content.Get();
    if (!text || !content) return;
    auto* textRect = text->node().GetComponent<RectTransform>();
    if (!textRect) return;
    // Measure at the width the text is shown at, then size the scrolled content to it.
    textRect->sizeDelta = {kTextWidth, textRect->sizeDelta.y};
    const float h = text->preferredHeight() * 1.01f;
    content->sizeDelta = {0, h};
    textRect->anchoredPosition = {0, -h};
    textRect->sizeDelta = {kTextWidth, h};
}

void TermUIController::CloseUI() {
    ClosePanel();
    if (_agreeTermComplete) {
        auto done = std::move(_agreeTermComplete);
        _agreeTermComplete = nullptr;
        done();
    }
    AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
        Callback::Of(*this, &TermUIController::BackButtonEvent));
}

std::string TermUIController::PrivacyPolicyURL() {
    return Settings::GetString(IsKorean() ? "privacyPolicyUrlKo" : "privacyPolicyUrlEn");
}

std::string TermUIController::TermsOfServiceURL() {
    return Settings::GetString(IsKorean() ? "termsOfServiceUrlKo" : "termsOfServiceUrlEn");
}

std::string TermUIController::DocumentText(const char* name) {
    const std::string path = std::string("Terms/") + name + (IsKorean() ? "_ko" : "_en");
    if (auto text = Resources::LoadText(path)) return *text;
    Debug::LogError("TermUIController: " + path + " is missing; showing the web page's address instead");
    return std::string(name) == "Privacy" ? PrivacyPolicyURL() : TermsOfServiceURL();
}

// A page the device cannot open is logged by the device; the panel stays as it was.
void TermUIController::OpenPage(const std::string& url) { Services::Device().OpenURL(url); }

void TermUIController::PrivacyLinkEvent() {
    TouchSound();
    OpenPage(PrivacyPolicyURL());
}

void TermUIController::TermLinkEvent() {
    TouchSound();
    OpenPage(TermsOfServiceURL());
}

void TermUIController::PrivacyAgreeEvent() { Agree(kPrivacy, _isPrivacyAgree); }
void TermUIController::TermAgreeEvent() { Agree(kTerm, _isTermAgree); }

void TermUIController::Agree(int document, bool& flag) {
    flag = !flag;
    ShowCheck(document, flag);
    if (_isPrivacyAgree && _isTermAgree) CloseUI();
}

void TermUIController::ShowCheck(int document, bool isChecked) {
    if (Image* check = _documents[static_cast<size_t>(document)].checkImage.Get())
        check->sprite = _checkImageList[isChecked ? 1 : 0];
}

void TermUIController::BackButtonEvent() {
    auto* popup = PopupUIController::_instance.Get();
    if (!popup) return;
    Ref<TermUIController> self(this);
    auto again = [self] {
        if (self) self->SetQuitPromptAsBackAction();
    };
    popup->SetOnPopupUI(Localized("Pop_Quit_Title"), Localized("Pop_Quit_Text"), Localized("Button_Yes"),
                        Localized("Button_No"), [] { Application::Quit(); }, again, again);
}

void TermUIController::SetQuitPromptAsBackAction() {
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &TermUIController::BackButtonEvent));
}

void TermScrollHint::LateUpdate() {
    ScrollRect* box = scroll.Get();
    RectTransform* content = box ? box->content.Get() : nullptr;
    RectTransform* view = box ? box->viewport.Get() : nullptr;
    if (!content || !view || !track || !thumb) return;
    const float shown = view->size().y;
    const float whole = content->size().y;
    const bool scrolls = whole > shown + 1.0f;
    track->node().SetActive(scrolls);
    if (fade) fade->node().SetActive(scrolls && box->verticalNormalizedPosition() > 0.01f);
    if (!scrolls) return;
    const float length = track->size().y;
    const float height = std::max(kMinThumb, length * shown / whole);
    // 1 at the top, 0 at the bottom; the thumb hangs from the track's top.
    const float at = std::clamp(box->verticalNormalizedPosition(), 0.0f, 1.0f);
    thumb->sizeDelta = {thumb->sizeDelta.x, height};
    thumb->anchoredPosition = {0, -(1.0f - at) * (length - height)};
}
