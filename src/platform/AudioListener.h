#pragma once
// The game's one ear: a global volume over every source that does not ignore it, and a global
// pause that freezes every source that does not ignore it. The state is global and lasts the whole
// run; the component only marks the scene object that carries the ear.

#include "platform/Node.h"

class AudioListener : public Component {
  public:
    AudioListener() = default;

    static float Volume();
    static void SetVolume(float volume);  // clamped to 0..1
    static bool Pause();
    static void SetPause(bool pause);
};
