#include "story/CutScenePrefab.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "story/CutSceneUIController.h"
#include "ui/FloatingMotion.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kScreen{750, 1334};
// The pictures keep a calm band near the top for the title and the bottom quarter for Agnes and
// the prompt.
constexpr Vector2 kTitlePos{0, 462};
constexpr Vector2 kTitleSize{580, 116};
constexpr Vector2 kAgnesPos{-190, -667 + 190};
constexpr Vector2 kAgnesSize{320, 384};
constexpr Vector2 kTouchPos{270, -560};
// The balloon rises out of the lower left along the picture's dotted trail.
constexpr Vector2 kBalloonStart{-470, -150};
constexpr Vector2 kBalloonTarget{130, 170};
constexpr Vector2 kBalloonSize{300, 345};

Image& FullPicture(Node& parent, const std::string& name, const std::string& sprite) {
    Image& picture = UiKit::Picture(parent, name, sprite, {0, 0}, kScreen);
    picture.node().GetComponent<RectTransform>()->Stretch();
    return picture;
}

Text& Title(Node& group) {
    Image& ribbon = UiKit::Picture(group, "TitleRibbon", "Sprites/UI/Panel", kTitlePos, kTitleSize, true);
    ribbon.color = {0.24f, 0.16f, 0.2f, 0.55f};
    Text& title = UiKit::Label(ribbon.node(), "Title", {0, 0}, {kTitleSize.x - 60, kTitleSize.y - 30}, 46,
                               UiKit::Cream());
    title.bold = true;
    title.bestFit = true;
    title.bestFitMin = 24;
    title.wrap = false;
    return title;
}

}  // namespace

CutSceneUIController& CutScenePrefab::Create(Node& parent) {
    Node& root = UiKit::PanelRoot(parent, "CutSceneUI", false);
    // The controller wakes once its references are in place.
    root.SetActive(false);
    auto& controller = root.AddComponent<CutSceneUIController>();

    // Opening: three pictures, the first on show until the first tap.
    Node& opening = UiKit::Fill(root, "CutScene_Opening");
    for (int i = 0; i < CutSceneUIController::kOpeningPictureCount; ++i) {
        const std::string n = std::to_string(i + 1);
        Image& picture = FullPicture(opening, "Opening_" + n, "Sprites/Story/CutScene_Opening" + n);
        picture.node().SetActive(i == 0);
        controller._openingList.emplace_back(&picture.node());
    }
    controller._titleList.emplace_back(&Title(opening));
    controller._cutSceneList.emplace_back(&opening);

    Node& desert = UiKit::Fill(root, "CutScene_Desert");
    FullPicture(desert, "Picture", "Sprites/Story/CutScene_Desert");
    controller._titleList.emplace_back(&Title(desert));
    controller._cutSceneList.emplace_back(&desert);

    Node& ending = UiKit::Fill(root, "CutScene_Ending");
    FullPicture(ending, "Picture", "Sprites/Story/CutScene_Ending");
    controller._titleList.emplace_back(&Title(ending));
    controller._cutSceneList.emplace_back(&ending);

    Node& flight = UiKit::Fill(root, "CutScene_FindMaxTierBuilding");
    FullPicture(flight, "Picture", "Sprites/Story/CutScene_BalloonFlight");
    Node& target = UiKit::Child(flight, "WhaleBalloonPos", kBalloonTarget, kBalloonSize);
    Node& balloon = UiKit::Child(flight, "WhaleBalloon", kBalloonStart, kBalloonSize);
    // The balloon bobs inside the node that flies.
    Image& whale = UiKit::Picture(balloon, "Image", "Sprites/Story/WhaleBalloon", {0, 0}, kBalloonSize);
    whale.node().AddComponent<FloatingMotion>().amplitude = 10.0f;
    controller._whaleBalloonObject = balloon.GetComponent<RectTransform>();
    controller._whaleBalloonPos = target.GetComponent<RectTransform>();
    controller._cutSceneList.emplace_back(&flight);
    for (auto& group : controller._cutSceneList) group->SetActive(false);

    Image& agnes = UiKit::Picture(root, "Agnes", "Sprites/Characters/Agnes_Smile", kAgnesPos, kAgnesSize);
    controller._agnesObject = &agnes.node();

    Image& touch = UiKit::Picture(root, "Touch", "Sprites/Tutorial/Guide_Touch", kTouchPos, {130, 130});
    touch.node().AddComponent<FloatingMotion>().amplitude = 8.0f;
    controller._touchObject = &touch.node();

    // The whole screen is the tap area, on top of everything.
    Node& nextNode = UiKit::Fill(root, "NextButton");
    Image& nextFace = nextNode.AddComponent<Image>();
    nextFace.color = {1, 1, 1, 0};
    nextFace.raycastTarget = true;
    controller._nextButton = &nextNode.AddComponent<Button>();

    PanelController::AddPanelClips(root, nullptr);
    root.SetActive(true);
    return controller;
}
