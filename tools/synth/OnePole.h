#pragma once
// A one-pole filter, the gentlest slope there is: as a low-pass it shapes a pluck's brightness,
// as a high-pass it takes the DC off a sum. One per signal it filters.
#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace dsp {

class OnePole {
  public:
    void SetCutoff(double hz) { _a = 1.0 - std::exp(-kTwoPi * std::clamp(hz, 1.0, 20000.0) / kRate); }
    double LowPass(double x) { return _y += _a * (x - _y); }
    double HighPass(double x) { return x - LowPass(x); }

  private:
    double _a = 1.0, _y = 0.0;
};

}  // namespace dsp
