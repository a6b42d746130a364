// The share preview's prefab:
//
//   ShareUI (ShareUIController)
//     Dim
//     Window                 the rounded panel with its title
//       Polaroid             the card: Image/Photo, the country and the caption line
//       Button_Share, Button_Close
//     UICamera               draws the canvases only, for the share picture
#include "board/PlayUiKit.h"
#include "localization/TextLocalizationController.h"
#include "photo/PhotoFraming.h"
#include "photo/ShareUIController.h"
#include "platform/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {
constexpr float kPhotoWidth = 380;
constexpr float kPhotoHeight = kPhotoWidth * static_cast<float>(PhotoFraming::kPhotoAspect);
constexpr Vector2 kCardSize{430, 36 + kPhotoHeight + 96};
}  // namespace

ShareUIController& ShareUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "ShareUI");
    Node& window = PlayUiKit::Window(root, {640, 1060}, "Photo_Share_Title", 10);

    Node& card = UiKit::Child(window, "Polaroid", {0, 20}, kCardSize);
    UiKit::Picture(card, "Frame", "Sprites/Photo/Polaroid", {0, 0}, kCardSize, true);
    const float photoY = kCardSize.y / 2 - 36 - kPhotoHeight / 2;
    Node& inset = UiKit::Child(card, "Image", {0, photoY}, {kPhotoWidth, kPhotoHeight});
    auto& photo = UiKit::Fill(inset, "Photo").AddComponent<RawImage>();
    photo.color = {1, 1, 1, 0};
    Text& caption = UiKit::LocalizedLabel(
        card, "Text_Country", "Country_0", {0, photoY - kPhotoHeight / 2 - 48}, {380, 50}, 34, UiKit::Ink());
    caption.bold = true;

    Button& share =
        UiKit::LocalizedPill(window, "Button_Share", "Photo_Share", true, {0, -440}, {340, 100});
    Image& closeFace =
        UiKit::Picture(window, "Button_Close", "Sprites/UI/Button_Close", {286, 496}, {90, 90});
    closeFace.raycastTarget = true;
    auto& close = closeFace.node().AddComponent<Button>();

    // "Saved to Pictures/Rovaro": where the desktop put the copy, for a moment under the card.
    Node& toast = UiKit::Child(root, "Toast", {0, -575}, {560, 84});
    UiKit::Picture(toast, "Face", "Sprites/UI/Button_Pill_Cream", {0, 0}, {560, 84}, true).color = {0.30f, 0.20f, 0.16f, 0.9f};
    UiKit::LocalizedLabel(toast, "Text", "Photo_Saved_Toast", {0, 2}, {500, 60}, 32, Color::White()).bold = true;
    toast.AddComponent<CanvasGroup>().blocksRaycasts = false;
    toast.SetActive(false);

    Node& cameraNode = Node::Create("UICamera", &root);
    auto& uiCamera = cameraNode.AddComponent<Camera>();
    uiCamera.drawsCanvases = true;
    uiCamera.cullingMask = 0;
    uiCamera.SetEnabled(false);  // only draws when the share button asks

    auto& controller = root.AddComponent<ShareUIController>();
    PanelController::AddPanelClips(root, &window);
    controller._rawImage = &photo;
    controller._countryName = caption.node().GetComponent<TextLocalizationController>();
    controller._pictureArea = card.GetComponent<RectTransform>();
    controller._instaButton = &share;
    controller._closeButton = &close;
    controller._uiCamera = &uiCamera;
    controller._toast = &toast;
    return controller;
}
