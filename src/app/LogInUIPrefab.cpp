#include "app/LogInUIPrefab.h"

#include "app/LogInUIController.h"
#include "localization/TextLocalizationController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {
constexpr Vector2 kCardSize{640, 470};
constexpr Vector2 kButtonSize{520, 112};

void Localized(Text& label, const char* id) {
    label.node().AddComponent<TextLocalizationController>()._localizationId = id;
}
}  // namespace

LogInUIController& LogInUIPrefab::Create(Node& parent) {
    // No dimmer: the title stays in full view above the card.
    Node& root = UiKit::PanelRoot(parent, "LogInUI", false);
    Node& card = UiKit::Child(root, "Window", {0, 300}, kCardSize, {0.5f, 0.0f});
    UiKit::Picture(card, "Face", "Sprites/UI/Panel", {0, 0}, kCardSize, true);

    Image& logo = UiKit::Picture(card, "Logo", "Sprites/UI/Emblem", {0, 250}, {150, 150});

    Text& caption = UiKit::Label(card, "Text", {0, 150}, {540, 96}, 30, UiKit::SoftInk());
    caption.bestFit = true;
    caption.bestFitMin = 18;
    Localized(caption, "Login_Panel_Text");

    Button& google = UiKit::PillButton(card, "GoogleButton", "Sprites/UI/Button_Pill", {0, 25}, kButtonSize,
                                       Color::White());
    Localized(*google.node().Find("Text")->GetComponent<Text>(), "Login_Google");
    Button& apple = UiKit::PillButton(card, "AppleButton", "Sprites/UI/Button_Pill", {0, 25}, kButtonSize,
                                      Color::White());
    Localized(*apple.node().Find("Text")->GetComponent<Text>(), "Login_Google");
    Button& guest = UiKit::PillButton(card, "GuestButton", "Sprites/UI/Button_Pill_Cream", {0, -120}, kButtonSize,
                                      UiKit::SoftInk());
    Localized(*guest.node().Find("Text")->GetComponent<Text>(), "Login_Guest");

    auto& controller = root.AddComponent<LogInUIController>();
    PanelController::AddPanelClips(root, &card);
    controller._logo = &logo.node();
    controller._googleButton = &google;
    controller._appleButton = &apple;
    controller._guestButton = &guest;
    return controller;
}
