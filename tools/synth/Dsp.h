#pragma once
// The synthesiser's sample rate and the small numeric helpers every part of it uses. Everything
// runs at one rate and is deterministic, so every build writes the same files. The signal parts
// live beside it: Noise, OnePole, Biquad, Reverb.

#include <algorithm>
#include <cmath>

namespace dsp {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// sin(x) for any x, to within 1e-7 (far below a 16-bit step): folded onto [-pi/2, pi/2], then a
// Taylor series to x^11. Several times faster than std::sin, which the synthesiser calls ~10^9 times.
inline double FastSin(double x) {
    x -= kTwoPi * std::floor(x / kTwoPi + 0.5);  // [-pi, pi]
    if (x > 0.5 * kPi)
        x = kPi - x;
    else if (x < -0.5 * kPi)
        x = -kPi - x;
    const double x2 = x * x;
    return x * (1.0 +
                x2 * (-1.0 / 6 +
                      x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800))))));
}

inline double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

}  // namespace dsp
