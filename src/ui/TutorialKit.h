#pragma once
// What the play lesson and the treasure lesson build alike: the one who explains, with the speech
// bubble and the "tap to go on" guide, and the full-screen tap that moves the lesson on.
// Stateless; used only while a prefab builds its nodes.

#include <string_view>

#include "platform/Math.h"

class Button;
class Image;
class Node;
class Text;

class TutorialKit {
  public:
    // The portrait, the speech bubble with its "Text" line and the floating touch guide.
    struct Speaker {
        Image& portrait;
        Node& bubble;
        Text& text;
        Image& touchGuide;
    };
    // `name` shows `portrait` at `position` of `root`; the bubble's sprite is the one whose tail
    // points towards the portrait.
    static Speaker AddSpeaker(Node& root, std::string_view name, std::string_view portrait, Vector2 position,
                              std::string_view bubbleSprite, Vector2 bubblePosition, Vector2 touchGuidePosition);
    // A clear full-screen "NextButton" in `parent`: a tap anywhere is the lesson's next step.
    static Button& AddNextButton(Node& parent);
    // Anchors the node's rectangle at `anchor` of its parent (its position is then from there):
    // a lesson's pieces keep to the edge the buttons beside them keep to.
    static void HoldTo(Node& node, Vector2 anchor);
    static constexpr Vector2 kTopEdge{0.5f, 1.0f};
    static constexpr Vector2 kBottomEdge{0.5f, 0.0f};
};
