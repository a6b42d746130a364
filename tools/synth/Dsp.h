#pragma once
// Small signal-processing parts shared by the instruments, the effects and the mixer of the
// synthesiser: a seeded noise source, one-pole and biquad filters, envelopes and a stereo
// reverb. Everything runs at one sample rate and is deterministic, so every build writes the
// same files.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace dsp {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// sin(x) for any x, to within 1e-7 (far below a 16-bit step): folded onto [-pi/2, pi/2], then a
// Taylor series to x^11. Several times faster than std::sin, which the synthesiser calls ~10^9 times.
inline double FastSin(double x) {
    x -= kTwoPi * std::floor(x / kTwoPi + 0.5);  // [-pi, pi]
    if (x > 0.5 * kPi) x = kPi - x;
    else if (x < -0.5 * kPi) x = -kPi - x;
    const double x2 = x * x;
    return x * (1.0 + x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 + x2 * (1.0 / 362880 + x2 * (-1.0 / 39916800))))));
}

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// xorshift noise in -1..1, one stream per seed.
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

class OnePoleLowPass {
public:
    void SetCutoff(double hz) { _a = 1.0 - std::exp(-kTwoPi * std::clamp(hz, 1.0, 20000.0) / kRate); }
    double Process(double x) { return _y += _a * (x - _y); }

private:
    double _a = 1.0, _y = 0.0;
};

class OnePoleHighPass {
public:
    void SetCutoff(double hz) { _low.SetCutoff(hz); }
    double Process(double x) { return x - _low.Process(x); }

private:
    OnePoleLowPass _low;
};

// RBJ cookbook biquad.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass, Peak };
    void Set(Kind kind, double hz, double q, double gainDb = 0.0) {
        hz = std::clamp(hz, 10.0, 0.45 * kRate);
        const double w = kTwoPi * hz / kRate, cs = std::cos(w), sn = std::sin(w), alpha = sn / (2.0 * q);
        const double A = std::pow(10.0, gainDb / 40.0);
        double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
        switch (kind) {
            case Kind::LowPass: b0 = (1 - cs) / 2; b1 = 1 - cs; b2 = b0; a0 = 1 + alpha; a1 = -2 * cs; a2 = 1 - alpha; break;
            case Kind::HighPass: b0 = (1 + cs) / 2; b1 = -(1 + cs); b2 = b0; a0 = 1 + alpha; a1 = -2 * cs; a2 = 1 - alpha; break;
            case Kind::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; a0 = 1 + alpha; a1 = -2 * cs; a2 = 1 - alpha; break;
            case Kind::Peak:
                b0 = 1 + alpha * A; b1 = -2 * cs; b2 = 1 - alpha * A; a0 = 1 + alpha / A; a1 = -2 * cs; a2 = 1 - alpha / A;
                break;
        }
        _b0 = b0 / a0; _b1 = b1 / a0; _b2 = b2 / a0; _a1 = a1 / a0; _a2 = a2 / a0;
    }
    double Process(double x) {
        const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1; _x1 = x; _y2 = _y1; _y1 = y;
        return y;
    }

private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0, _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Attack, decay to sustain, release after `gate` seconds; curved segments, never a step.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.2;
    double At(double t, double gate) const {
        auto level = [&](double u) {
            if (u < attack) return std::sin(0.5 * kPi * u / attack);
            const double d = u - attack;
            return sustain + (1.0 - sustain) * std::exp(-d / std::max(decay, 1e-4) * 3.0);
        };
        if (t < 0) return 0.0;
        if (t < gate) return level(t);
        const double r = t - gate;
        if (r >= release) return 0.0;
        const double x = r / release;
        return level(gate) * (1.0 - x) * (1.0 - x);
    }
    double Length(double gate) const { return gate + release; }
};

// Freeverb-style stereo room: eight damped combs and four allpasses per side.
class Reverb {
public:
    Reverb(double roomSize, double damping) {
        static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
        for (int side = 0; side < 2; ++side) {
            const int spread = side * 23;
            for (size_t i = 0; i < kCombs.size(); ++i) _combs[side][i].buffer.assign(kCombs[i] + spread, 0.0);
            for (size_t i = 0; i < kAllpasses.size(); ++i) _allpasses[side][i].buffer.assign(kAllpasses[i] + spread, 0.0);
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
    struct Comb { std::vector<double> buffer; size_t index = 0; double store = 0.0; };
    struct Allpass { std::vector<double> buffer; size_t index = 0; };
    std::array<std::array<Comb, 8>, 2> _combs;
    std::array<std::array<Allpass, 4>, 2> _allpasses;
    double _feedback, _damp;
};

}  // namespace dsp
