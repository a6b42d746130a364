// The treasure tutorial's overlay prefab, the same in the world and the in-game scene:
//
//   TreasureTutorialUI (TreasureTutorialUIController)
//     Background            a light veil behind Albert while he talks
//     NextButton            the whole screen: a tap is the next step
//     Guide                 the pointer over the treasure block
//     Albert, Bubble/Text   his portrait and line, lower left
//     TouchGuide            "tap to go on"
//     SkipButton            top right
//     PlayObject/Button_Play  the tutorial's own play button, where the world screen has its own
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "treasure/TreasureMotion.h"
#include "treasure/TreasureTutorialUIController.h"
#include "ui/FloatingMotion.h"
#include "ui/PillFit.h"
#include "ui/TutorialKit.h"
#include "ui/UiKit.h"

namespace {

// Albert stands on the bottom edge and the skip button keeps to the top one, like the rows of
// buttons they sit beside: on a tall phone nothing floats or slides onto those buttons.
constexpr Vector2 kAlbertPos{-205, 230};
constexpr Vector2 kTouchGuidePos{270, 367};

}  // namespace

TreasureTutorialUIController& TreasureTutorialUIController::Create(Node& parent, Vector2 skipPosition) {
    Node& root = UiKit::PanelRoot(parent, "TreasureTutorialUI", false);
    // The controller wakes once its references are in place.
    root.SetActive(false);

    Node& background = UiKit::Fill(root, "Background");
    Image& veil = background.AddComponent<Image>();
    veil.color = {0.23f, 0.15f, 0.12f, 0.22f};
    veil.raycastTarget = true;

    Button& next = TutorialKit::AddNextButton(root);

    // The pointer stands on the block; its picture floats just above it, fingertip down.
    Node& guide = UiKit::Child(root, "Guide", {0, 0}, {0, 0});
    Image& ring = UiKit::Picture(guide, "Ring", "Sprites/Tutorial/Highlight", {0, 0}, {170, 170});
    TreasureMotion::Pulse(ring.node(), 0.12f, 1.2f);
    Image& hand = UiKit::Picture(guide, "Image", "Sprites/Tutorial/Hand_Point", {0, 70}, {130, 150});
    hand.node().GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    hand.node().AddComponent<FloatingMotion>().amplitude = 10.0f;
    guide.SetActive(false);

    // The bubble whose tail points left, down to him.
    const TutorialKit::Speaker speaker =
        TutorialKit::AddSpeaker(root, "Albert", "Sprites/Characters/Albert_Normal", kAlbertPos,
                                "Sprites/Story/Bubble_Agnes", TreasureTutorialUIController::kBubbleHome,
                                kTouchGuidePos);
    Image& albert = speaker.portrait;
    albert.preserveAspect = true;
    Node& bubble = speaker.bubble;
    Image& touch = speaker.touchGuide;
    TutorialKit::HoldTo(albert.node(), TutorialKit::kBottomEdge);
    TutorialKit::HoldTo(bubble, TutorialKit::kBottomEdge);
    TutorialKit::HoldTo(touch.node(), TutorialKit::kBottomEdge);

    Button& skip =
        UiKit::LocalizedPill(root, "SkipButton", "Tuto_Skip_Button", false, skipPosition, {176, 74});
    TutorialKit::HoldTo(skip.node(), TutorialKit::kTopEdge);
    // As in the play lesson: a longer word widens the pill towards the middle, its right edge stays.
    skip.node().AddComponent<PillFit>().Setup(*skip.node().Find("Text")->GetComponent<Text>(), 236, 1.0f);

    // Where the world screen's play button stands, in the same look.
    Node& play = UiKit::Child(root, "PlayObject", {0, 262}, {380, 130}, {0.5f, 0.0f});
    Image& playFace = UiKit::Picture(play, "Button_Play", "Sprites/UI/Button_Pill", {0, 0}, {380, 130});
    playFace.raycastTarget = true;
    Button& playButton = playFace.node().AddComponent<Button>();
    Text& playText = UiKit::LocalizedLabel(playFace.node(), "Text", "World_Play", {0, 8}, {300, 84},
                                           54, Color::White());
    playText.bold = true;
    TreasureMotion::Pulse(play, 0.06f, 1.4f);
    // Above the button's right end, fingertip down on it.
    Image& playHand = UiKit::Picture(play, "Hand", "Sprites/Tutorial/Hand_Point", {120, 95}, {110, 126});
    playHand.node().AddComponent<FloatingMotion>().amplitude = 10.0f;
    play.SetActive(false);

    // Only the buttons take taps: a tap on Albert, his bubble or the pointer is a tap on "next".
    for (Image* picture : {&ring, &hand, &albert, &touch, bubble.Find("Image")->GetComponent<Image>()})
        picture->raycastTarget = false;

    // The pointer over Albert's bubble: a block low on the board stays marked under it.
    guide.SetAsLastSibling();
    play.SetAsLastSibling();

    auto& controller = root.AddComponent<TreasureTutorialUIController>();
    controller._npcExpression = &albert;
    controller._bubbleObject = &bubble;
    controller._npcText = &speaker.text;
    controller._touchGuideObject = &touch.node();
    controller._nextButton = &next;
    controller._skipButton = &skip;
    controller._background = &background;
    controller._guideObject = guide.GetComponent<RectTransform>();
    controller._playObject = &play;
    controller._playButton = &playButton;
    root.SetActive(true);
    return controller;
}
