#include "ui/PopupUIPrefab.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupUIController.h"
#include "ui/UiKit.h"

namespace {
constexpr Vector2 kWindowSize{640, 500};
constexpr Vector2 kButtonSize{250, 100};
constexpr float kButtonY = -160;
}  // namespace

PopupUIController& PopupUIPrefab::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "PopupUI");
    UiKit::Picture(root, "Window", "Sprites/UI/Popup", {0, 0}, kWindowSize, true);

    Text& title = UiKit::Label(root, "Title", {0, 172}, {500, 64}, 44, Color::FromHex("#D9705B"));
    title.bold = true;
    title.bestFit = true;
    title.bestFitMin = 24;
    Text& script = UiKit::Label(root, "Script", {0, 20}, {540, 190}, 32, UiKit::Ink());
    script.lineSpacing = 1.15f;
    script.bestFit = true;
    script.bestFitMin = 18;

    Button& cancel = UiKit::PillButton(root, "CancelButton", "Sprites/UI/Button_Pill_Cream", {-140, kButtonY},
                                       kButtonSize, UiKit::SoftInk());
    Button& ok = UiKit::PillButton(root, "OkButton", "Sprites/UI/Button_Pill", {140, kButtonY}, kButtonSize,
                                   Color::White());
    Node& single = UiKit::Child(root, "SingleButtonAnchor", {0, kButtonY}, kButtonSize);

    Image& crossFace = UiKit::Picture(root, "CloseButton", "Sprites/UI/Button_Close", {292, 222}, {88, 88});
    crossFace.raycastTarget = true;
    Button& cross = crossFace.node().AddComponent<Button>();

    auto& controller = root.AddComponent<PopupUIController>();
    PanelController::AddPanelClips(root, &root);
    controller._titleText = &title;
    controller._scriptText = &script;
    controller._okButton = &ok;
    controller._cancelButton = &cancel;
    controller._closeButton = &cross;
    controller._singleButtonAnchor = single.GetComponent<RectTransform>();
    return controller;
}
