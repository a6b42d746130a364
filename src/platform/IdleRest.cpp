#include "platform/IdleRest.h"

#include <algorithm>

namespace {
double (*g_clock)() = nullptr;
}  // namespace

void IdleRest::UseClock(double (*secondsNow)()) { g_clock = secondsNow; }

float IdleRest::BeginFrame(double delta, bool input) {
    if (g_clock) {
        const double now = g_clock();
        if (_lastClock >= 0) delta = now - _lastClock;
        _lastClock = now;
    }
    delta = std::max(0.0, delta);
    _quiet = input ? 0.0 : _quiet + delta;
    if (_quiet < kRestAfterSeconds) {
        _scale = static_cast<float>(std::min(1.0, _scale + delta / kResumeSeconds));
    } else {
        // A smooth stop: never faster than the settle time, and never back up without a cause.
        const double settling = 1.0 - (_quiet - kRestAfterSeconds) / kSettleSeconds;
        _scale = static_cast<float>(std::clamp(std::min<double>(_scale, settling), 0.0, 1.0));
    }
    return _scale;
}

void IdleRest::EndFrame(bool busy) {
    if (busy) _quiet = 0;
}

void IdleRest::Reset() {
    _quiet = 0;
    _lastClock = -1;
    _scale = 1;
}
