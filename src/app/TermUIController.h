#pragma once
// The terms panel of the title scene: the privacy policy and the terms of service, each in a
// scrolling box sized to its text, with a link to its web page and an agree check. Both checked
// closes it and runs the opener's action; the back key asks whether to quit. Shown on every
// start until the player has agreed once. Lives with the title scene; reached through `_instance`.

#include <array>
#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"
#include "platform/Sprite.h"
#include "ui/PanelController.h"

class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;

// Shows that a document's box scrolls: a bar at its right edge whose thumb is the part shown,
// and a fade over its lower edge while more text lies below. Both hide when the text fits.
class TermScrollHint : public Behaviour {
  public:
    Ref<ScrollRect> scroll;
    Ref<RectTransform> track, thumb, fade;
    static constexpr float kMinThumb = 36.0f;

    void LateUpdate() override;
};


class TermUIController : public RegisteredInstance<TermUIController, PanelController> {
  public:
    // Narrower than the box by its scroll bar.
    static constexpr float kTextWidth = 620.0f;

    static TermUIController& Create(Node& parent);

    void Awake() override;
    void Start() override;

    void SetOnUI(std::function<void()> agreeTermComplete);
    void CloseUI();
    void BackButtonEvent();

    void PrivacyLinkEvent();
    void TermLinkEvent();
    void PrivacyAgreeEvent();
    void TermAgreeEvent();

    // The page of each document in the current language (Korean, else English).
    static std::string PrivacyPolicyURL();
    static std::string TermsOfServiceURL();
    // The document's text as the panel shows it, from "Terms/<name>_<ko|en>".
    static std::string DocumentText(const char* name);

    bool isPrivacyAgree() const { return _isPrivacyAgree; }
    bool isTermAgree() const { return _isTermAgree; }

    // Set by the prefab: per document (0 privacy policy, 1 terms of service).
    struct Document {
        Ref<Button> linkButton, agreeButton;
        Ref<Image> checkImage;
        Ref<RectTransform> content;
        Ref<Text> text;
    };
    std::array<Document, 2> _documents{};
    std::array<SpritePtr, 2> _checkImageList{};  // unchecked, checked

  private:
    void Agree(int document, bool& flag);
    void ShowCheck(int document, bool isChecked);
    void SizeToText(Document& document);
    void SetQuitPromptAsBackAction();
    static void OpenPage(const std::string& url);

    bool _isPrivacyAgree = false;
    bool _isTermAgree = false;
    std::function<void()> _agreeTermComplete;
};
