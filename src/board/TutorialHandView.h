#pragma once
// Draws the play lesson's demonstrating hand: the hand itself is a point over the board that the
// lesson moves in the board's frame; this picture on the canvas follows that point through the
// main camera each frame, fingertip on it, and shows while the hand is shown. Lives with the
// lesson's panel.

#include "platform/Behaviour.h"
#include "platform/Object.h"

class Image;

class TutorialHandView : public Behaviour {
  public:
    Ref<Node> _target;
    Ref<Image> _image;  // a child of this node

    void LateUpdate() override;
};
