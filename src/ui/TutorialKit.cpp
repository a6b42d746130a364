#include "ui/TutorialKit.h"

#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/FloatingMotion.h"
#include "ui/UiKit.h"

namespace {

constexpr Vector2 kSpeakerSize{380, 456};
constexpr Vector2 kBubbleSize{640, 290};

}  // namespace

TutorialKit::Speaker TutorialKit::AddSpeaker(Node& root, std::string_view name, std::string_view portrait,
                                             Vector2 position, std::string_view bubbleSprite, Vector2 bubblePosition,
                                             Vector2 touchGuidePosition) {
    Image& picture = UiKit::Picture(root, name, portrait, position, kSpeakerSize);
    Node& bubble = UiKit::Child(root, "Bubble", bubblePosition, kBubbleSize);
    UiKit::Picture(bubble, "Image", bubbleSprite, {0, 0}, kBubbleSize);
    Text& text = UiKit::Label(bubble, "Text", {0, 26}, {560, 176}, 32, UiKit::Ink());
    text.bestFit = true;
    text.bestFitMin = 20;
    text.lineSpacing = 1.15f;
    Image& touch = UiKit::Picture(root, "TouchGuide", "Sprites/Tutorial/Guide_Touch", touchGuidePosition, {110, 110});
    touch.node().AddComponent<FloatingMotion>().amplitude = 8.0f;
    return {picture, bubble, text, touch};
}

Button& TutorialKit::AddNextButton(Node& parent) {
    Node& nextNode = UiKit::Fill(parent, "NextButton");
    Image& nextFace = nextNode.AddComponent<Image>();
    nextFace.color = {1, 1, 1, 0};
    nextFace.raycastTarget = true;
    return nextNode.AddComponent<Button>();
}

void TutorialKit::HoldTo(Node& node, Vector2 anchor) {
    RectTransform& rect = *node.GetComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
}
