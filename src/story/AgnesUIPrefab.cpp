#include "story/AgnesUIPrefab.h"

#include "localization/TextLocalizationController.h"
#include "platform/Tween.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "story/AgnesUIController.h"
#include "ui/UiKit.h"

namespace {

// Agnes stands in the lower left at her portrait's own size; the bubble floats above her
// shoulder and the question's buttons sit beside her.
constexpr Vector2 kAgnesPos{-150, -667 + 288};
constexpr Vector2 kBubblePos{40, 130};
constexpr Vector2 kButtonSize{170, 90};

void Localized(Button& button, const char* id) {
    Node* label = button.node().Find("Text");
    auto& localized = label->AddComponent<TextLocalizationController>();
    localized._localizationId = id;
}

}  // namespace

AgnesUIController& AgnesUIPrefab::Create(Node& parent) {
    Node& root = UiKit::Fill(parent, "AgnesUI");
    Image& dimmer = root.AddComponent<Image>();
    dimmer.color = UiKit::Dimmer();

    // The hint form lets taps through to the panel below, except on the dimmer of the question.
    Image& agnes = UiKit::Picture(root, "Agnes", "Sprites/Characters/Agnes_Costume0_1", kAgnesPos, {480, 576});
    agnes.raycastTarget = false;
    Image& bubble = UiKit::Picture(root, "Bubble", "Sprites/Story/Bubble_Agnes", kBubblePos, {620, 282});
    bubble.raycastTarget = false;
    Text& text = UiKit::Label(bubble.node(), "Text", {0, 26}, {540, 170}, 32, UiKit::Ink());
    text.bestFit = true;
    text.bestFitMin = 18;
    text.lineSpacing = 1.15f;

    Button& no = UiKit::PillButton(root, "Button_No", "Sprites/UI/Button_Pill_Cream", {95, -70}, kButtonSize,
                                   UiKit::SoftInk());
    Localized(no, "Button_No");
    Button& yes = UiKit::PillButton(root, "Button_Yes", "Sprites/UI/Button_Pill", {280, -70}, kButtonSize,
                                    Color::White());
    Localized(yes, "Button_Yes");

    auto& animation = root.AddComponent<Animation>();
    // Agnes pops up with a little bounce.
    animation.AddClip(AgnesUIController::kAppearClip, {[](Node& node) {
                                                           node.transform.SetLocalScale(Vector3(0.9f));
                                                           Tween::Scale(node, Vector3(1.0f), 0.3f, Ease::OutBack);
                                                       },
                                                       0.3f});

    auto& controller = root.AddComponent<AgnesUIController>();
    controller._ani = &animation;
    controller.agnesImage = &agnes;
    controller.agnesText = &text;
    controller._buttonNo = &no;
    controller._buttonYes = &yes;
    controller._background = &dimmer;
    return controller;
}
