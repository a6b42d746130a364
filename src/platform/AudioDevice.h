#pragma once
// The sound output of the run. In the window it opens the sound device through SDL_mixer and
// hands the device's buffers to the game's mixer (which gives every source its pitch, volume,
// mute and listener flags); headless, or when no device opens, it is the null backend: the same
// sources, state and timing, advanced by Update with no device. Initialised once at start-up and
// shut down at quit; sources work before Init and after Shutdown, on the null backend.

#include <cstddef>

class AudioDevice {
  public:
    // Headless or no device: the null backend, with one log line. Returns true when a real device
    // plays the mix.
    static bool Init(bool headless);
    // Call once per frame with the game delta. The null backend moves playback on by it here and
    // ends sources that do not loop when their clip has run out; the device backend does that as
    // it plays, so this only keeps the two on the same call. Either way long clips nothing plays
    // any more give their samples back here, looked for once every kIdleClipCheckSeconds: the look
    // walks every clip ever loaded.
    static void Update(double deltaSeconds);
    static constexpr double kIdleClipCheckSeconds = 1.0;
    // Also drops the fades and listener state the run left in the mixer.
    static void Shutdown();

    static bool IsNull();
    // Output rate of the device (the null backend reports 44100).
    static int OutputRate();

    // Null backend only: renders what would be heard into `frames` interleaved stereo frames at
    // `rate` Hz and moves playback on by as much. For tests and offline captures; ignored (and the
    // buffer zeroed) while a device plays.
    static void Render(float* stereo, size_t frames, int rate);
};
