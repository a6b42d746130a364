// The album's prefab:
//
//   PhotoUI (PhotoUIController)
//     Dim
//     Window                      the rounded panel with its title
//       Slots/Slot_<Country>      one polaroid button per country, in the countries' order:
//         Image/Photo             the photo (over the empty-slot art)
//         Text_Noti               the no-photo text
//         Text_Date, Text_Country
//         Image_Selected          the selection marker
//         ShareButton
//       Button_TakePicture, Button_Close
#include "board/PlayUiKit.h"
#include "data/Constants.h"
#include "data/Enums.h"
#include "localization/TextLocalizationController.h"
#include "photo/PhotoUIController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kSlotSize{150, 290};
constexpr Vector2 kPhotoSize{130, 210};
constexpr float kPhotoY = kSlotSize.y / 2 - 10 - kPhotoSize.y / 2;

Button& Slot(Node& parent, int country, Vector2 position) {
    Image& card = UiKit::Picture(
        parent, std::string("Slot_") + Enums::CountryName(static_cast<Enums::Country>(country)),
        "Sprites/Photo/Polaroid", position, kSlotSize, true);
    card.raycastTarget = true;
    auto& button = card.node().AddComponent<Button>();
    Node& slot = card.node();

    Image& image = UiKit::Picture(slot, "Image", "Sprites/Photo/Slot_Empty", {0, kPhotoY}, kPhotoSize);
    image.raycastTarget = false;
    auto& photo = UiKit::Fill(image.node(), "Photo").AddComponent<RawImage>();
    photo.raycastTarget = false;
    Text& noti = UiKit::LocalizedLabel(slot, "Text_Noti", "Photo_NoPhoto", {0, kPhotoY - 50}, {118, 70},
                                       20, UiKit::SoftInk());
    noti.raycastTarget = false;
    Text& date = UiKit::Label(slot, "Text_Date", {0, -92}, {140, 28}, 19, UiKit::SoftInk());
    date.raycastTarget = false;
    Text& name = UiKit::LocalizedLabel(slot, "Text_Country", "Country_" + std::to_string(country),
                                       {0, -122}, {140, 30}, 21, UiKit::Ink());
    name.bold = true;
    name.raycastTarget = false;

    Image& marker = UiKit::Picture(slot, "Image_Selected", "Sprites/Photo/Selected", {0, 0},
                                   {kSlotSize.x + 18, kSlotSize.y + 18}, true);
    marker.raycastTarget = false;
    PlayUiKit::IconButton(slot, "ShareButton", "Sprites/Photo/Icon_Share", {56, 124}, 72);
    return button;
}

}  // namespace

PhotoUIController& PhotoUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "PhotoUI");
    Node& window = PlayUiKit::Window(root, {720, 860}, "Photo_Title", 0);
    Node& slots = UiKit::Child(window, "Slots", {0, -22}, {680, 700});
    std::vector<Button*> slotButtons;
    for (int i = 0; i < Constants::COUNTRY_COUNT; ++i) {
        const Vector2 position{-255.0f + 170.0f * static_cast<float>(i % 4), i < 4 ? 170.0f : -178.0f};
        slotButtons.push_back(&Slot(slots, i, position));
    }
    Button& take =
        PlayUiKit::IconButton(window, "Button_TakePicture", "Sprites/InGame/Icon_Photo", {-286, 376}, 80);
    Image& closeFace =
        UiKit::Picture(window, "Button_Close", "Sprites/UI/Button_Close", {316, 386}, {90, 90});
    closeFace.raycastTarget = true;
    auto& close = closeFace.node().AddComponent<Button>();

    auto& controller = root.AddComponent<PhotoUIController>();
    PanelController::AddPanelClips(root, &window);
    controller._photoListButtons = std::move(slotButtons);
    controller._takePictureButton = &take;
    controller._closeButton = &close;
    return controller;
}
