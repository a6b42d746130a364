#pragma once
// When a window is left alone with only endless decoration moving (drifting clouds, a bobbing
// balloon), that decoration slows to a stop and the loop rests: it steps the game a few times a
// second for what the player may be waiting on (a countdown, a web answer, a sound's end) and
// draws only what changed. Input, or anything but decoration starting to move, brings the
// decoration back, easing up to speed. The rule alone, fed by the main loop once per frame.

class IdleRest {
public:
    // Seconds with no input and nothing but decoration moving before it starts to slow.
    static constexpr double kRestAfterSeconds = 5.0;
    // How long it takes to slow to a stop, and to come back up to speed.
    static constexpr double kSettleSeconds = 1.0;
    static constexpr double kResumeSeconds = 0.4;

    // Start of a frame of `delta` seconds; `input` when the player or the window did anything
    // since the last frame. Returns the ambient clock's rate for the frame, 0 to 1.
    float BeginFrame(double delta, bool input);
    // End of the frame: `busy` when something other than decoration moves (a tween that ends,
    // particles, a playing animation).
    void EndFrame(bool busy);

    // Decoration has stopped: the loop may sleep between steps and draw only changes.
    bool resting() const { return _scale <= 0.0f; }
    float ambientScale() const { return _scale; }
    // Since the last input or non-decorative motion.
    double quietSeconds() const { return _quiet; }
    void Reset();

    // Where frames come late and their game time is cut short (a busy phone's browser steps at a
    // few frames a second, each at most 0.1 s), the quiet time and the easing count this clock's
    // seconds instead, so that the rest still begins five seconds after the last touch. Null: the
    // frames' own time, as the desktop and headless runs count.
    static void UseClock(double (*secondsNow)());

private:
    double _quiet = 0;
    double _lastClock = -1;
    float _scale = 1;
};
