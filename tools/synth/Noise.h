#pragma once
// White noise in -1..1 from a seeded xorshift generator: the same seed gives the same stream, so
// every build writes the same sounds. One per note or effect that needs noise.
#include <cstdint>

#include "Dsp.h"

namespace dsp {

class Noise {
  public:
    explicit Noise(uint64_t seed = 1) : _state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 7;
        _state ^= _state << 17;
        return static_cast<double>(_state >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }
    double Uniform(double a, double b) { return a + (b - a) * 0.5 * (Next() + 1.0); }

  private:
    uint64_t _state;
};

}  // namespace dsp
