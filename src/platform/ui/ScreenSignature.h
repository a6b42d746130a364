#pragma once
// A fingerprint of everything the screen shows: each active node's place and each visible
// component's look. The windowed loop draws a frame only when it changed (or input came), so a
// game left alone on a still screen costs almost nothing.

#include <cstdint>

namespace ScreenSignature {

struct Result {
    uint64_t hash = 0;
    // Something moves on its own (particles alive, an animation playing): draw every frame.
    bool animating = false;
};

Result Compute();

}  // namespace ScreenSignature
