#pragma once
// The game's one ear: a global volume over every source that does not ignore it, and a global
// pause that freezes every source that does not ignore it. State for the whole run.

class AudioListener {
public:
    static float Volume();
    static void SetVolume(float volume);  // clamped to 0..1
    static bool Pause();
    static void SetPause(bool pause);
};
