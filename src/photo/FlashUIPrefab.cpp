// The flash's prefab: one white picture over the whole screen that catches no taps.
#include "photo/FlashUIController.h"
#include "platform/SpriteLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiKit.h"

FlashUIController& FlashUIController::Create(Node& parent) {
    Node& root = UiKit::Fill(parent, "FlashUI");
    Node& white = UiKit::Fill(root, "Image_Flash");
    white.GetComponent<RectTransform>()->sizeDelta = {900, 1600};
    Image& image = white.AddComponent<Image>();
    image.sprite = LoadSprite("Sprites/Photo/Flash");
    image.raycastTarget = false;
    auto& controller = root.AddComponent<FlashUIController>();
    controller._flashImage = &image;
    return controller;
}
