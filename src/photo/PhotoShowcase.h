#pragma once
// A developer's look at the photo screens, with --set showcase=photo (a finished board in France
// with the result up, ready for `tap` lines on the camera, the shutter and the album),
// photo:COUNTRY (the same in another country) or photo-world (the world screen, for its album).
// It sets a returning player's progress, loads the scene and steps aside. Lives across the load.

#include <string>

#include "platform/Behaviour.h"

class PhotoShowcase : public Behaviour {
  public:
    std::string which;

    void Start() override;

  private:
    Routine Play();
};
