#pragma once
// The calendar clock for the few timers that run on wall-clock time while the game is closed (the
// treasure's life and its cool-down). The system one is used in the game; tests install a clock
// they can move forward. Lives for the whole process.

#include <chrono>

class WallClock {
public:
    using DateTime = std::chrono::system_clock::time_point;

    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;

    // The computer's clock.
    static WallClock& System();
};
