#include "app/LoadingUIPrefab.h"

#include "app/LoadingUIController.h"
#include "platform/SpriteLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/FloatingMotion.h"
#include "ui/UiKit.h"

Text& LoadingUIPrefab::Screen(Node& root) {
    Node& background = UiKit::Fill(root, "Background");
    auto& sky = background.AddComponent<Image>();
    sky.sprite = LoadSprite("Sprites/UI/Loading_Background", 750, 1334);
    // The emblem rides a little above the middle, as the eye expects a loading mark there.
    Image& emblem = UiKit::Picture(root, "Emblem", "Sprites/UI/Emblem", {0, 90}, {300, 300});
    emblem.node().AddComponent<FloatingMotion>();
    // Left-aligned in a box centred on the word, so the dots grow without moving it.
    Text& label = UiKit::Label(root, "Text", {80, -120}, {360, 70}, 44, UiKit::Ink());
    label.alignment = TextAnchor::MiddleLeft;
    label.wrap = false;
    label.bold = true;
    return label;
}

LoadingUIController& LoadingUIPrefab::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "LoadingUI", false);
    Text& label = Screen(root);
    auto& controller = root.AddComponent<LoadingUIController>();
    PanelController::AddPanelClips(root, nullptr);
    controller._loadingText = &label;
    return controller;
}
