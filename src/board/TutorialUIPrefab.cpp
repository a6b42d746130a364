#include "board/TutorialUIPrefab.h"

#include "board/PlaySceneManager.h"
#include "board/TutorialHandView.h"
#include "board/TutorialUIController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragSurface.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/FloatingMotion.h"
#include "ui/PillFit.h"
#include "ui/TutorialKit.h"
#include "ui/UiKit.h"

namespace {

// Agnes stands at the lower right, clear of the undo button the lesson ends on; her bubble
// floats above the item strip with its tail towards her. All three are held to the screen's
// bottom edge, as the item strip is: on a tall phone she stands on the edge instead of floating
// cut off above it.
constexpr Vector2 kAgnesPos{200, 230};
constexpr Vector2 kBubblePos{-40, 667 - 190};
constexpr Vector2 kTouchGuidePos{-270, 667 - 300};
// At the right end of the top row, where the pause button stands outside the lesson: held to the
// screen's top edge like that row, so that on a tall phone it stays above the building button
// (anchored to the top too) instead of sliding down onto it from the middle.
constexpr Vector2 kSkipPos{255, -92};
constexpr float kSkipMaxWidth = 330;
// The hand's frame: the board's own (turned by 45 degrees), shifted so that the demonstrated
// sweeps cross the board's rows and columns.
constexpr Vector3 kHandFrameOffset{-0.775f, -0.8f, -0.7f};

// Hands the pointer to the lesson's touch handlers, which take only the swipe a step waits for.
void AddLessonSwipes(Node& area, PlaySceneManager& session) {
    auto& drag = area.AddComponent<DragSurface>();
    Ref<PlaySceneManager> owner(&session);
    drag.onPointerDown = [owner](const PointerEventData& e) {
        if (owner) owner->TutorialPointerDown(e.position);
    };
    drag.onPointerUp = [owner](const PointerEventData&) {
        if (owner) owner->TutorialPointerUp();
    };
    drag.onDrag = [owner](const PointerEventData& e) {
        if (owner) owner->TutorialOnDrag(e.position);
    };
}

Node& BuildHand(Node& world) {
    Node& frame = Node::Create("TutorialHandFrame", &world);
    frame.transform.SetLocalEulerAngles({0, -45, 0});
    Node& offset = Node::Create("Offset", &frame);
    offset.transform.SetLocalPosition(kHandFrameOffset);
    Node& hand = Node::Create("TutorialHand", &offset);
    hand.transform.SetLocalEulerAngles({0, 180, 0});
    hand.SetActive(false);
    return hand;
}

}  // namespace

TutorialUIController& TutorialUIPrefab::Create(Node& parent, Node& world, PlaySceneManager& session) {
    Node& root = UiKit::PanelRoot(parent, "TutorialUI", false);
    // The controller wakes once its references are in place.
    root.SetActive(false);

    Node& background = UiKit::Fill(root, "Background");
    Image& dim = background.AddComponent<Image>();
    dim.color = {0.23f, 0.15f, 0.12f, 0.28f};
    dim.raycastTarget = true;
    Node& swipeArea = UiKit::Fill(background, "SwipeArea");
    Image& swipeFace = swipeArea.AddComponent<Image>();
    swipeFace.color = {1, 1, 1, 0};
    swipeFace.raycastTarget = true;
    AddLessonSwipes(swipeArea, session);

    // The guide stands on the building's tile; its picture floats over the roof, the ring round the
    // top of the building and the arrow above it, so that the new building stays in sight.
    Node& guide = UiKit::Child(root, "BuildingGuide", {0, 0}, {0, 0});
    Image& guideImage =
        UiKit::Picture(guide, "Image", "Sprites/Tutorial/Guide_Building", {0, 95}, {150, 180});
    guideImage.node().GetComponent<RectTransform>()->pivot = {0.5f, 0.21f};
    guideImage.node().AddComponent<FloatingMotion>().amplitude = 6.0f;
    guide.SetActive(false);

    Node& handView = UiKit::Fill(root, "HandView");
    Image& handImage = UiKit::Picture(handView, "Hand", "Sprites/Tutorial/Hand", {0, 0}, {140, 165});
    handImage.node().GetComponent<RectTransform>()->pivot = {82.0f / 220.0f, 1.0f - 18.0f / 260.0f};
    handImage.node().SetActive(false);
    auto& view = handView.AddComponent<TutorialHandView>();
    view._target = &BuildHand(world);
    view._image = &handImage;

    // The bubble whose tail points right, down to her.
    const TutorialKit::Speaker agnes = TutorialKit::AddSpeaker(
        root, "Agnes", "Sprites/Characters/Agnes_Normal", kAgnesPos, "Sprites/Story/Bubble_Albert", kBubblePos,
        kTouchGuidePos);
    TutorialKit::HoldTo(agnes.portrait.node(), TutorialKit::kBottomEdge);
    TutorialKit::HoldTo(agnes.bubble, TutorialKit::kBottomEdge);
    TutorialKit::HoldTo(agnes.touchGuide.node(), TutorialKit::kBottomEdge);

    // A swipe over the tap area is a swipe, never a tap: the drag taken by the area cancels the click.
    Node& tapArea = UiKit::Fill(root, "TapArea");
    AddLessonSwipes(tapArea, session);
    Button& next = TutorialKit::AddNextButton(tapArea);

    Button& skip =
        UiKit::LocalizedPill(root, "SkipButton", "Tuto_Skip_Button", false, kSkipPos, {180, 84});
    TutorialKit::HoldTo(skip.node(), TutorialKit::kTopEdge);
    // Longer words ("Überspringen") widen the pill towards the middle; its right edge stays.
    skip.node().AddComponent<PillFit>().Setup(*skip.node().Find("Text")->GetComponent<Text>(), kSkipMaxWidth, 1.0f);

    auto& controller = root.AddComponent<TutorialUIController>();
    controller._npcExpression = &agnes.portrait;
    controller._bubbleObject = &agnes.bubble;
    controller._npcText = &agnes.text;
    controller._buildingGuide = guide.GetComponent<RectTransform>();
    controller._hand = view._target;
    controller._touchGuideObject = &agnes.touchGuide.node();
    controller._nextButton = &next;
    controller._skipButton = &skip;
    controller._background = &background;
    PanelController::AddPanelClips(root, nullptr);
    root.SetActive(true);
    return controller;
}
