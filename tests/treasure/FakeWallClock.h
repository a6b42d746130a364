#pragma once
// A wall clock for tests: starts at the real time (whole seconds) and moves only when told, so a
// test can jump over the treasure's 30 minutes and its 5-minute pause.

#include <chrono>

#include "treasure/WallClock.h"

class FakeWallClock : public WallClock {
public:
    FakeWallClock()
        : _now(std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now())) {}

    DateTime Now() const override { return _now; }
    void Advance(std::chrono::seconds by) { _now += by; }

private:
    DateTime _now;
};
