// The settings panel's nodes: the close cross in the top corner, the window with its title and
// the four tabs, and each tab's content (switches and support mail, the language list, the
// account, the makers and the credits).
#include <array>

#include "app/LanguageSelectPrefab.h"
#include "app/LanguageSelectUIController.h"
#include "app/SettingUIController.h"
#include "localization/TextLocalizationController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kWindow{700, 1130};
constexpr float kWindowY = -45;
constexpr Vector2 kContent{620, 860};
constexpr float kContentY = -100;
const Color kTitleColor = Color::FromHex("#D9705B");

void Localize(Text& text, std::string_view id) {
    text.node().AddComponent<TextLocalizationController>()._localizationId = std::string(id);
}

Text& LocalizedLabel(Node& parent, std::string_view name, std::string_view id, Vector2 position, Vector2 size,
                     int fontSize, Color color = UiKit::Ink()) {
    Text& text = UiKit::Label(parent, name, position, size, fontSize, color);
    text.bestFit = true;
    text.bestFitMin = fontSize / 2;
    Localize(text, id);
    return text;
}

Button& LocalizedPill(Node& parent, std::string_view name, std::string_view id, Vector2 position, Vector2 size,
                      std::string_view icon = {}) {
    Button& button = UiKit::PillButton(parent, name, "Sprites/UI/Button_Pill", position, size, Color::White());
    Node& label = *button.node().Find("Text");
    Localize(*label.GetComponent<Text>(), id);
    if (!icon.empty()) {
        // The icon leads the label; the label keeps to the rest of the pill.
        const float iconSize = size.y - 30;
        UiKit::Picture(button.node(), "Icon", icon, {-size.x * 0.5f + iconSize * 0.5f + 24, 5}, {iconSize, iconSize});
        auto* rect = label.GetComponent<RectTransform>();
        rect->anchoredPosition.x += iconSize * 0.5f;
        rect->sizeDelta.x -= iconSize + 10;
    }
    return button;
}

// A switch with its two faces, exactly one of them shown.
Button& Switch(Node& parent, Vector2 position) {
    Node& node = UiKit::Child(parent, "Switch", position, {140, 80});
    Image& hit = node.AddComponent<Image>();
    hit.color = {1, 1, 1, 0};
    Button& button = node.AddComponent<Button>();
    UiKit::Picture(node, "On", "Sprites/UI/Toggle_On", {0, 0}, {140, 80});
    UiKit::Picture(node, "Off", "Sprites/UI/Toggle_Off", {0, 0}, {140, 80}).node().SetActive(false);
    return button;
}

// A row of the Setting tab: icon, name and switch on a rounded card.
Button& SwitchRow(Node& content, std::string_view name, std::string_view icon, std::string_view labelId, float y) {
    Node& row = UiKit::Picture(content, name, "Sprites/Setting/Setting_Row", {0, y}, {600, 124}, true).node();
    UiKit::Picture(row, "Icon", icon, {-226, 2}, {88, 88});
    Text& label = LocalizedLabel(row, "Label", labelId, {-30, 2}, {280, 64}, 36);
    label.alignment = TextAnchor::MiddleLeft;
    label.bold = true;
    return Switch(row, {200, 2});
}

// A password field on the game's text-field face: masked text scrolling inside its frame, with
// its caret and selection bars.
InputField& PasswordField(Node& parent, Vector2 position, Vector2 size) {
    Node& face = UiKit::Picture(parent, "PasswordField", "Sprites/UI/TextField", position, size, true).node();
    face.AddComponent<Button>().pressedColor = Color::White();
    const Vector2 inner{size.x - 52, size.y - 20};
    Node& viewport = UiKit::Child(face, "Viewport", {0, 0}, inner);
    viewport.AddComponent<RectMask>();
    Text& text = UiKit::Label(viewport, "Text", {0, 0}, inner, 32, UiKit::Ink());
    text.alignment = TextAnchor::MiddleLeft;
    text.wrap = false;
    text.raycastTarget = false;
    Text& hint = LocalizedLabel(face, "Placeholder", "SignIn_Password", {0, 0}, inner, 30, Color::FromHex("#C4AD9C"));
    hint.alignment = TextAnchor::MiddleLeft;
    hint.bestFit = false;
    auto bar = [&](std::string_view name, Color color, float width) -> Image& {
        Node& n = UiKit::Child(text.node(), name, {0, 0}, {width, 42});
        auto* rect = n.GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0.5f};
        rect->pivot = {0, 0.5f};
        Image& image = n.AddComponent<Image>();
        image.color = color;
        image.raycastTarget = false;
        return image;
    };
    InputField& input = face.AddComponent<InputField>();
    input._text = &text;
    input._placeholder = &hint;
    input._selection = &bar("Selection", {0.95f, 0.56f, 0.48f, 0.35f}, 0);
    input._caret = &bar("Caret", kTitleColor, 3);
    input._password = true;
    input._characterLimit = 1025;
    input.SetText("");
    return input;
}

Node& Content(Node& window, std::string_view name) {
    return UiKit::Child(window, name, {0, kContentY}, kContent);
}

}  // namespace

SettingUIController& SettingUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "SettingUI");
    Node& window = UiKit::Picture(root, "Window", "Sprites/UI/Popup", {0, kWindowY}, kWindow, true).node();
    LocalizedLabel(window, "Title", "Pause_Setting", {0, kWindow.y * 0.5f - 70}, {kWindow.x - 200, 64}, 46,
                   kTitleColor)
        .bold = true;
    auto& controller = root.AddComponent<SettingUIController>();

    // The tabs, each a dark face with its bright marker beneath the white label.
    constexpr std::array<const char*, kTabCount> kTabIds = {"Setting_Tab_Setting", "Setting_Tab_Language",
                                                            "Setting_Tab_Social", "Setting_Tab_Creator"};
    constexpr float kTabY = kWindow.y * 0.5f - 172;
    for (int i = 0; i < kTabCount; ++i) {
        const auto k = static_cast<size_t>(i);
        Image& face = UiKit::Picture(window, std::string("Button_Tab") + std::to_string(i), "Sprites/Setting/Setting_Tab",
                                     {-237.0f + 158.0f * static_cast<float>(i), kTabY}, {150, 88}, true);
        face.raycastTarget = true;
        controller._tabButton[k] = &face.node().AddComponent<Button>();
        Image& marker = UiKit::Picture(face.node(), "Select", "Sprites/Setting/Setting_Tab_Selected", {0, 0},
                                       {150, 88}, true);
        Text& label = LocalizedLabel(face.node(), "Text", kTabIds[k], {0, -2}, {130, 48}, 28, Color::White());
        label.bold = true;
        controller._buttonObject[k] = face.node();
        controller._buttotSelectObject[k] = marker.node();
    }
    UiKit::Picture(window, "TabLine", "Sprites/UI/Button_Pill_Cream", {0, kTabY - 50}, {640, 14}, true);

    // Setting: sound, effects, haptics, the support mail and the version.
    Node& setting = Content(window, "Tap_Setting");
    controller._bgmButton = &SwitchRow(setting, "Row_Music", "Sprites/Setting/Icon_Music", "Setting_Music", 330);
    controller._sfxButton = &SwitchRow(setting, "Row_Sound", "Sprites/Setting/Icon_Sound", "Setting_Sound", 186);
    controller._hapticButton =
        &SwitchRow(setting, "Row_Haptic", "Sprites/Setting/Icon_Haptic", "Setting_Haptic", 42);
    controller._helpButton =
        &LocalizedPill(setting, "Button_Help", "Setting_Help", {0, -150}, {460, 116}, "Sprites/Setting/Icon_Mail");
    LocalizedLabel(setting, "HelpNote", "Setting_Help_Text", {0, -262}, {560, 80}, 26, UiKit::SoftInk());
    Text& version = UiKit::Label(setting, "Text_Version", {0, -380}, {400, 44}, 28, UiKit::SoftInk());
    controller._versionText = &version;
    controller._tapObject[0] = setting;

    // Language: the list in place of a content.
    Node& languageArea = UiKit::Child(window, "Tap_Language", {0, kContentY + 20}, kContent);
    LanguageSelectUIController& languages = LanguageSelectPrefab::Create(languageArea);
    controller._tapObject[1] = languages.node();

    // Social: the backup account.
    Node& social = Content(window, "Tap_Social");
    UiKit::Picture(social, "Icon", "Sprites/Setting/Icon_Cloud", {0, 250}, {190, 190});
    LocalizedLabel(social, "Title", "Setting_Social_Title", {0, 110}, {560, 60}, 38, kTitleColor).bold = true;
    Text& socialText = LocalizedLabel(social, "Text", "Setting_Social_Text", {0, 0}, {560, 150}, 30);
    socialText.lineSpacing = 1.15f;
    controller._logInButton = &LocalizedPill(social, "Button_LogIn", "Setting_Social_SignIn", {0, -170}, {460, 116},
                                             "Sprites/Setting/Icon_Account");
    Node& signedIn = UiKit::Picture(social, "SignedIn", "Sprites/Setting/Setting_Row", {0, -170}, {520, 110}, true).node();
    UiKit::Picture(signedIn, "Icon", "Sprites/Setting/Icon_Account", {-200, 2}, {76, 76});
    LocalizedLabel(signedIn, "Text", "Setting_Social_SignedIn", {40, 2}, {380, 60}, 32).bold = true;
    controller._signedInObject = signedIn;
    controller._deleteAccountButton = &UiKit::PillButton(social, "Button_DeleteAccount", "Sprites/UI/Button_Pill_Cream",
                                                        {0, -300}, {360, 88}, UiKit::SoftInk());
    Localize(*controller._deleteAccountButton->node().Find("Text")->GetComponent<Text>(), "Account_Delete");

    // The deletion asks for the password on a card over the tab.
    Node& deletion = UiKit::Picture(social, "DeleteAccount", "Sprites/UI/Popup", {0, 0}, {620, 700}, true).node();
    deletion.GetComponent<Image>()->raycastTarget = true;
    LocalizedLabel(deletion, "Title", "Account_Delete", {0, 260}, {540, 60}, 40, kTitleColor).bold = true;
    Text& deleteHint = LocalizedLabel(deletion, "Text", "Account_Delete_Hint", {0, 150}, {540, 130}, 28);
    deleteHint.lineSpacing = 1.15f;
    controller._deletePassword = &PasswordField(deletion, {0, 30}, {520, 84});
    controller._deleteMessage = &UiKit::Label(deletion, "Message", {0, -62}, {540, 70}, 26, kTitleColor);
    controller._deleteMessage->bestFit = true;
    controller._deleteConfirmButton =
        &LocalizedPill(deletion, "Button_Delete", "Account_Delete", {0, -160}, {460, 100});
    controller._deleteCancelButton = &UiKit::PillButton(deletion, "Button_Cancel", "Sprites/UI/Button_Pill_Cream",
                                                       {0, -270}, {300, 88}, UiKit::SoftInk());
    Localize(*controller._deleteCancelButton->node().Find("Text")->GetComponent<Text>(), "SignIn_Cancel");
    controller._deletePanel = deletion;
    deletion.SetActive(false);
    controller._tapObject[2] = social;

    // Creator: the makers and the credits.
    Node& creator = Content(window, "Tap_Creator");
    UiKit::Picture(creator, "Emblem", "Sprites/UI/Emblem", {0, 240}, {220, 220});
    Text& name = UiKit::Label(creator, "Title", {0, 90}, {500, 70}, 52, kTitleColor);
    name.text = "Rovaro";
    name.bold = true;
    Text& creatorText = LocalizedLabel(creator, "Text", "Setting_Creator_Text", {0, -30}, {560, 150}, 30);
    creatorText.lineSpacing = 1.15f;
    controller._creditButton = &LocalizedPill(creator, "Button_Credit", "Setting_Credits", {0, -200}, {420, 116});
    controller._tapObject[3] = creator;

    // The close cross at the screen's top corner, where a thumb finds it.
    Node& close = UiKit::Child(root, "Button_Close", {70, -67}, {96, 96}, {0.0f, 1.0f});
    Image& crossFace = UiKit::Picture(close, "Image", "Sprites/UI/Button_Close", {0, 0}, {96, 96});
    crossFace.raycastTarget = true;
    controller._closeButton = &crossFace.node().AddComponent<Button>();
    controller._closeButtonRect = close.GetComponent<RectTransform>();

    PanelController::AddPanelClips(root, &window);
    return controller;
}
