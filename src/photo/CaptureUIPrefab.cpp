// The capture panel's prefab:
//
//   CaptureUI (CaptureUIController)
//     Content (CanvasGroup)      hidden while the album is open over it
//       DragArea                 turns the board
//       ViewFinder               corner marks around the photo's frame, the focus ring, a hint
//       Polaroid                 the card: Image/Photo, Text_Country, Text_Date, the tape
//       Button_Close             top left, outside the photo's frame
//       Buttons                  album (with its red dot), shutter, share preview
#include "board/PlayUiKit.h"
#include "localization/TextLocalizationController.h"
#include "photo/CaptureUIController.h"
#include "photo/PhotoFraming.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {

constexpr float kPhotoWidth = 440;
constexpr float kPhotoHeight = kPhotoWidth * static_cast<float>(PhotoFraming::kPhotoAspect);
constexpr Vector2 kCardSize{500, 40 + kPhotoHeight + 150};

// A white label on a soft dark pill, readable over any board.
void Hint(Node& parent, Vector2 position) {
    Image& pill = UiKit::Picture(parent, "Hint", "Sprites/UI/Button_Pill_Cream", position, {470, 70}, true);
    pill.color = {0.25f, 0.17f, 0.14f, 0.62f};
    pill.raycastTarget = false;
    Text& text =
        UiKit::LocalizedLabel(pill.node(), "Text", "Photo_Drag", {0, 2}, {430, 48}, 28, Color::White());
    text.bold = true;
    text.bestFit = true;
    text.bestFitMin = 16;
}

}  // namespace

CaptureUIController& CaptureUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "CaptureUI", false);
    Node& content = UiKit::Fill(root, "Content");
    auto& group = content.AddComponent<CanvasGroup>();

    Node& area = UiKit::Fill(content, "DragArea");
    area.GetComponent<RectTransform>()->sizeDelta = {900, 1600};
    area.AddComponent<Image>().color = {1, 1, 1, 0};
    auto& drag = area.AddComponent<DragSurface>();

    // The photo's frame on the reference screen: the whole width, 1212 units from the bottom.
    Node& finder = UiKit::Child(content, "ViewFinder", {0, 606}, {750, 1212}, {0.5f, 0.0f});
    Image& frame = UiKit::Picture(finder, "Frame", "Sprites/Photo/Viewfinder", {0, 20}, {690, 1130}, true);
    frame.raycastTarget = false;
    Image& focus = UiKit::Picture(finder, "Focus", "Sprites/Photo/Viewfinder_Focus", {0, 60}, {130, 130});
    focus.raycastTarget = false;
    Hint(finder, {0, 500});

    Node& card = UiKit::Child(content, "Polaroid", {0, 40}, kCardSize);
    UiKit::Picture(card, "Frame", "Sprites/Photo/Polaroid", {0, 0}, kCardSize, true);
    const float photoY = kCardSize.y / 2 - 40 - kPhotoHeight / 2;
    Node& inset = UiKit::Child(card, "Image", {0, photoY}, {kPhotoWidth, kPhotoHeight});
    UiKit::Picture(inset, "Inset", "Sprites/Photo/Photo_Inset", {0, 0}, {kPhotoWidth + 8, kPhotoHeight + 8},
                   true);
    Node& photoNode = UiKit::Fill(inset, "Photo");
    auto& photo = photoNode.AddComponent<RawImage>();
    const float captionTop = photoY - kPhotoHeight / 2;
    Text& country = UiKit::LocalizedLabel(card, "Text_Country", "Country_0", {0, captionTop - 50},
                                          {420, 56}, 40, UiKit::Ink());
    country.bold = true;
    country.bestFit = true;
    country.bestFitMin = 20;
    Text& date = UiKit::Label(card, "Text_Date", {0, captionTop - 104}, {420, 40}, 28, UiKit::SoftInk());
    UiKit::Picture(card, "Tape", "Sprites/Photo/Tape", {0, kCardSize.y / 2 - 4}, {170, 60});

    Image& closeFace = UiKit::Picture(content, "Button_Close", "Sprites/UI/Button_Close", {0, 0}, {96, 96});
    closeFace.raycastTarget = true;
    auto& close = closeFace.node().AddComponent<Button>();
    auto* closeRect = closeFace.node().GetComponent<RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = {0, 1};
    closeRect->anchoredPosition = {74, -66};

    Node& buttons = UiKit::Child(content, "Buttons", {0, 120}, {700, 180}, {0.5f, 0.0f});
    Button& album =
        PlayUiKit::IconButton(buttons, "Button_Album", "Sprites/Photo/Icon_Album", {-230, 0}, 120);
    Image& noti = UiKit::Picture(album.node(), "Image_Noti", "Sprites/UI/Badge", {42, 42}, {34, 34});
    noti.raycastTarget = false;
    Image& shutterFace =
        UiKit::Picture(buttons, "Button_Capture", "Sprites/Photo/Shutter", {0, 0}, {170, 170});
    shutterFace.raycastTarget = true;
    auto& shutter = shutterFace.node().AddComponent<Button>();
    Button& share = PlayUiKit::IconButton(buttons, "Button_Share", "Sprites/Photo/Icon_Share", {230, 0}, 120);

    auto& controller = root.AddComponent<CaptureUIController>();
    PanelController::AddPanelClips(root, &root);
    controller._canvasGroup = &group;
    controller._viewFinder = &finder;
    controller._polaroidObject = &card;
    controller._frameObject = &frame.node();
    controller._rawImage = &photo;
    controller._countryName = country.node().GetComponent<TextLocalizationController>();
    controller._dateText = &date;
    controller._closeButton = &close;
    controller._photoLibraryButton = &album;
    controller._photoLibraryNoti = &noti.node();
    controller._captureButton = &shutter;
    controller._shareButton = &share;
    Ref<CaptureUIController> owner(&controller);
    drag.onBeginDrag = [owner](const PointerEventData& e) {
        if (owner) owner->OnBeginDrag(e.position);
    };
    drag.onDrag = [owner](const PointerEventData& e) {
        if (owner) owner->OnDrag(e.position);
    };
    drag.onEndDrag = [owner](const PointerEventData&) {
        if (owner) owner->OnEndDrag();
    };
    return controller;
}
