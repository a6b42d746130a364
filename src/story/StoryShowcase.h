#pragma once
// A developer's look at the story pictures, over the title scene with --set showcase=story-NAME:
// "story-opening" (Agnes alone with the book), "story-albert", "story-both" (the desert meeting),
// "story-ending", "story-hint" and "story-question" (Agnes's overlay), "story-scenes" (the six
// scene pictures side by side), "story-portraits" (every portrait and dress picture) and
// "story-icons" (every collectible and item icon). Lives with the title scene.

#include <string>

#include "platform/Behaviour.h"

class StoryShowcase : public Behaviour {
  public:
    std::string which;

    void Start() override;

  private:
    Routine Play();
};
