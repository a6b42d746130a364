#pragma once
// A stereo room after Freeverb: eight damped combs and four allpasses per side, their lengths
// spread a little between left and right. One per recording it is applied to.
#include <array>
#include <vector>

#include "Dsp.h"

namespace dsp {

class Reverb {
  public:
    Reverb(double roomSize, double damping) {
        static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
        for (int side = 0; side < 2; ++side) {
            const int spread = side * 23;
            for (size_t i = 0; i < kCombs.size(); ++i) _combs[side][i].buffer.assign(kCombs[i] + spread, 0.0);
            for (size_t i = 0; i < kAllpasses.size(); ++i)
                _allpasses[side][i].buffer.assign(kAllpasses[i] + spread, 0.0);
        }
        _feedback = 0.7 + 0.28 * roomSize;
        _damp = damping;
    }
    void Process(double inL, double inR, double& outL, double& outR) {
        const double input = (inL + inR) * 0.015;
        double out[2];
        for (int side = 0; side < 2; ++side) {
            double acc = 0.0;
            for (auto& c : _combs[side]) {
                double y = c.buffer[c.index];
                c.store = y * (1.0 - _damp) + c.store * _damp;
                c.buffer[c.index] = input + c.store * _feedback;
                if (++c.index >= c.buffer.size()) c.index = 0;
                acc += y;
            }
            for (auto& a : _allpasses[side]) {
                double b = a.buffer[a.index];
                a.buffer[a.index] = acc + b * 0.5;
                if (++a.index >= a.buffer.size()) a.index = 0;
                acc = b - acc;
            }
            out[side] = acc;
        }
        outL = out[0];
        outR = out[1];
    }

  private:
    struct Comb {
        std::vector<double> buffer;
        size_t index = 0;
        double store = 0.0;
    };
    struct Allpass {
        std::vector<double> buffer;
        size_t index = 0;
    };
    std::array<std::array<Comb, 8>, 2> _combs;
    std::array<std::array<Allpass, 4>, 2> _allpasses;
    double _feedback, _damp;
};

}  // namespace dsp
