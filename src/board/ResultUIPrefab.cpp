// The result panel's prefab:
//
//   ResultUI (ResultUIController)
//     Content (CanvasGroup)       faded out while the details or the photo screen is on top
//       Fireworks                 the celebrations' rockets and bursts (FireworksShow)
//       ResultObject              the ordinary result: country ribbon, title, the country's building
//       FoundLastBuildingObject   the landmark layout: the landmark in a glow and its line
//       Agnes, Bubble/Text        the character and her line, shared by both layouts
//       ButtonsTray               behind the buttons, hiding the lower edge of Agnes's picture
//       Buttons                   restart, world, continue, more, next, capture
#include "board/PlayUiKit.h"
#include "board/ResultUIController.h"
#include "localization/TextLocalizationController.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/FireworksShow.h"
#include "ui/PillFit.h"
#include "ui/UiKit.h"

ResultUIController& ResultUIController::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "ResultUI");
    Node& content = UiKit::Fill(root, "Content");
    auto& group = content.AddComponent<CanvasGroup>();

    // The ordinary result.
    Node& result = UiKit::Child(content, "ResultObject", {0, 250}, {640, 470});
    UiKit::Picture(result, "Window", "Sprites/UI/Popup", {0, 0}, {640, 470}, true);
    Node& ribbon = UiKit::Child(result, "Ribbon", {0, 226}, {460, 110});
    UiKit::Picture(ribbon, "Image", "Sprites/InGame/Banner", {0, 0}, {460, 110}, true);
    Text& country = UiKit::Label(ribbon, "CountryName", {0, 8}, {320, 56}, 38, Color::White());
    country.bold = true;
    country.bestFit = true;
    country.bestFitMin = 18;
    country.node().AddComponent<TextLocalizationController>()._localizationId = "Country_0";
    Text& title = UiKit::Label(result, "ResultScript", {0, 120}, {540, 70}, 50, Color::FromHex("#D9705B"));
    title.bold = true;
    title.bestFit = true;
    title.bestFitMin = 24;
    UiKit::Picture(result, "Glow", "Sprites/InGame/Glow", {0, -60}, {300, 300});
    Node& building = UiKit::Child(result, "Image_Building", {0, -60}, {256, 256});
    building.AddComponent<Image>().preserveAspect = true;

    // The landmark layout.
    Node& landmark = UiKit::Child(content, "FoundLastBuildingObject", {0, 250}, {640, 520});
    Image& rays = UiKit::Picture(landmark, "Glow", "Sprites/InGame/Glow", {0, 70}, {520, 520});
    Tween::Scale(rays.node(), 1.08f, 1.2f, Ease::InOutQuad).Loops(-1);
    Node& picture = UiKit::Child(landmark, "FoundBuildingImage", {0, 70}, {256, 256});
    picture.transform.SetLocalScale(Vector3(1.5f));
    Image& landmarkImage = picture.AddComponent<Image>();
    Node& line = UiKit::Child(landmark, "Ribbon", {0, -200}, {600, 120});
    UiKit::Picture(line, "Image", "Sprites/InGame/Banner", {0, 0}, {600, 120}, true);
    Text& landmarkLine = UiKit::Label(line, "FoundBuildingScript", {0, 8}, {460, 64}, 38, Color::White());
    landmarkLine.bold = true;
    landmarkLine.bestFit = true;
    landmarkLine.bestFitMin = 18;

    // Agnes and her line.
    // She stands with her lower edge behind the buttons' tray, so her picture never ends in mid-air.
    Node& agnes = UiKit::Child(content, "Agnes", {-228, -282}, {200, 260});
    Image& agnesImage = agnes.AddComponent<Image>();
    Node& bubble = UiKit::Child(content, "Bubble", {110, -225}, {410, 230});
    UiKit::Picture(bubble, "Image", "Sprites/UI/Panel", {0, 0}, {410, 230}, true);
    Text& script = UiKit::Label(bubble, "Text", {0, 0}, {350, 180}, 30, UiKit::Ink());
    script.lineSpacing = 1.15f;
    script.bestFit = true;
    script.bestFitMin = 16;

    UiKit::Picture(content, "ButtonsTray", "Sprites/UI/Panel", {0, -470}, {730, 150}, true).raycastTarget = false;
    Node& buttons = UiKit::Child(content, "Buttons", {0, -470}, {720, 120});
    // Restart, world and the camera in one row with even gaps; the camera keeps its place for the
    // next layout.
    constexpr Vector2 kButton{220, 104};
    Button& restart =
        UiKit::LocalizedPill(buttons, "Button_Restart", "Result_Restart", true, {-204, 0}, kButton);
    Button& world =
        UiKit::LocalizedPill(buttons, "Button_GoToMain", "Result_World", false, {40, 0}, kButton);
    Button& next =
        UiKit::LocalizedPill(buttons, "Button_Next", "Result_Next", true, {-120, 0}, {280, 104});
    Button& cont =
        UiKit::LocalizedPill(buttons, "Button_Continue", "Result_Continue", true, {-150, 0}, {280, 104});
    Button& more =
        UiKit::LocalizedPill(buttons, "Button_More", "Result_More", false, {150, 0}, {280, 104});
    Button& capture =
        PlayUiKit::IconButton(buttons, "Button_Capture", "Sprites/InGame/Icon_Photo", {230, 0}, 112);
    // Long words (German) widen the pills into the row's free room before their text shrinks:
    // "more" to the right of its left edge, "next" about its centre, short of the camera.
    more.node().AddComponent<PillFit>().Setup(*more.node().Find("Text")->GetComponent<Text>(), 330, -1.0f);
    next.node().AddComponent<PillFit>().Setup(*next.node().Find("Text")->GetComponent<Text>(), 320, 0.0f);

    // Fireworks over the whole screen, behind the windows and Agnes.
    FireworksShow& fireworks = FireworksShow::Create(content);
    fireworks.node().SetAsFirstSibling();

    auto& controller = root.AddComponent<ResultUIController>();
    controller._fireworks = &fireworks;
    PanelController::AddPanelClips(root, &content);
    controller._resultObject = &result;
    controller._countryName = &country;
    controller._resultScript = &title;
    controller._foundLastBuildingObject = &landmark;
    controller._foundBuildingImage = &landmarkImage;
    controller._popNode = &content;
    controller._foundBuildingScript = &landmarkLine;
    controller._agnesImage = &agnesImage;
    controller._scriptText = &script;
    controller._goToMainButton = &world;
    controller._restartButton = &restart;
    controller._continueButton = &cont;
    controller._moreButton = &more;
    controller._captureButton = &capture;
    controller._nextButton = &next;
    controller._resultCanvasGroup = &group;
    return controller;
}
