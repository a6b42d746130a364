#include "platform/Time.h"

#include <chrono>

namespace {
const auto kStart = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void Time::BeginFrame(double delta) {
    _deltaTime = static_cast<float>(delta);
    _time += delta;
    ++_frameCount;
}

void Time::Reset() {
    _time = 0;
    _deltaTime = 0;
    _ambientScale = 1;
    _frameCount = 0;
}
