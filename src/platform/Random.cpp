#include "platform/Random.h"

#include <cmath>

// The standard distributions are left to each library: libc++ (the web build's) draws other
// numbers from the same engine than libstdc++ (the desktop's), so the same seed would spawn other
// buildings in a browser. These are libstdc++'s own methods written out, so the desktop's seeded
// runs stay as they were and every build draws alike.

namespace {

// a * b as 128 bits: the high half returned, the low half in `low`. Both compilers (g++ and the
// web's clang) have 128-bit integers.
uint64_t MultiplyWide(uint64_t a, uint64_t b, uint64_t& low) {
    __extension__ typedef unsigned __int128 Wide;
    const Wide product = static_cast<Wide>(a) * b;
    low = static_cast<uint64_t>(product);
    return static_cast<uint64_t>(product >> 64);
}

}  // namespace

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Lemire's multiply-and-shift with rejection of the few biased draws.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    uint64_t low = 0;
    uint64_t high = MultiplyWide(Engine()(), span, low);
    if (low < span) {
        const uint64_t threshold = (0 - span) % span;
        while (low < threshold) high = MultiplyWide(Engine()(), span, low);
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(high));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // One draw scaled into [0, 1), the rare rounding up to 1 taken back below it.
    float unit = static_cast<float>(Engine()()) / 18446744073709551616.0f;
    if (unit >= 1.0f) unit = std::nextafter(1.0f, 0.0f);
    return unit * (max - min) + min;
}
