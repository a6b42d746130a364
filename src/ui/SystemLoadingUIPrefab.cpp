#include "ui/SystemLoadingUIPrefab.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/SystemLoadingUIController.h"
#include "ui/UiKit.h"

SystemLoadingUIController& SystemLoadingUIPrefab::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "SystemLoadingUI");
    Image& card = UiKit::Picture(root, "Card", "Sprites/UI/Panel", {0, 0}, {420, 300}, true);
    UiKit::Picture(card.node(), "Emblem", "Sprites/UI/Emblem", {0, 46}, {130, 130});
    // Left-aligned in a fixed box, so the dots grow to the right without moving the word.
    Text& label = UiKit::Label(card.node(), "Text", {40, -80}, {300, 60}, 36, UiKit::Ink());
    label.alignment = TextAnchor::MiddleLeft;
    label.wrap = false;

    auto& controller = root.AddComponent<SystemLoadingUIController>();
    PanelController::AddPanelClips(root, &card.node());
    controller._loadingText = &label;
    return controller;
}
