#pragma once
// The game clock, advanced once per frame by the main loop. Waits, tweens and timers all read it,
// never the wall clock, so pausing and fast headless runs behave the same as the window.

class Time {
public:
    // Seconds of game time since start-up, at the start of the current frame.
    static double time() { return _time; }
    static float deltaTime() { return _deltaTime; }
    // The frame's time for endless decoration (drifting clouds, a turning propeller): it slows to
    // nothing while an idle window rests and picks up again when the player comes back.
    static float ambientDeltaTime() { return _deltaTime * _ambientScale; }
    static float ambientScale() { return _ambientScale; }
    static int frameCount() { return _frameCount; }
    // Wall-clock seconds since start-up (for the wall-clock timers the behaviour asks for).
    static double realtimeSinceStartup();

    // Main loop only: start a new frame that lasts `delta` seconds.
    static void BeginFrame(double delta);
    // Main loop only: the rate of the ambient clock for this frame, 0 to 1.
    static void SetAmbientScale(float scale) { _ambientScale = scale; }
    static void Reset();

private:
    static inline double _time = 0;
    static inline float _deltaTime = 0;
    static inline float _ambientScale = 1;
    static inline int _frameCount = 0;
};
