#pragma once
// A two-pole filter after the RBJ cookbook: low-pass, high-pass, band-pass and peak, for bodies,
// breath, whooshes and the master's soft top. One per signal it filters.
#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace dsp {

class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass, Peak };
    void Set(Kind kind, double hz, double q, double gainDb = 0.0) {
        hz = std::clamp(hz, 10.0, 0.45 * kRate);
        const double w = kTwoPi * hz / kRate, cs = std::cos(w), sn = std::sin(w), alpha = sn / (2.0 * q);
        const double A = std::pow(10.0, gainDb / 40.0);
        double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
        switch (kind) {
            case Kind::LowPass:
                b0 = (1 - cs) / 2;
                b1 = 1 - cs;
                b2 = b0;
                a0 = 1 + alpha;
                a1 = -2 * cs;
                a2 = 1 - alpha;
                break;
            case Kind::HighPass:
                b0 = (1 + cs) / 2;
                b1 = -(1 + cs);
                b2 = b0;
                a0 = 1 + alpha;
                a1 = -2 * cs;
                a2 = 1 - alpha;
                break;
            case Kind::BandPass:
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                a0 = 1 + alpha;
                a1 = -2 * cs;
                a2 = 1 - alpha;
                break;
            case Kind::Peak:
                b0 = 1 + alpha * A;
                b1 = -2 * cs;
                b2 = 1 - alpha * A;
                a0 = 1 + alpha / A;
                a1 = -2 * cs;
                a2 = 1 - alpha / A;
                break;
        }
        _b0 = b0 / a0;
        _b1 = b1 / a0;
        _b2 = b2 / a0;
        _a1 = a1 / a0;
        _a2 = a2 / a0;
    }
    double Process(double x) {
        const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

  private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0, _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

}  // namespace dsp
