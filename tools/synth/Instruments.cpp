#include "Instruments.h"

#include <cmath>
#include <vector>

#include "Biquad.h"
#include "Noise.h"
#include "OnePole.h"

using namespace dsp;

namespace {

// Level of each instrument, in dB, so that one velocity sounds equally loud on all of them (measured
// over the first half second of a note; drums over their first 0.15 s, set by their role).
constexpr double kLevelDb[] = {
    +7.1, +7.6, +4.5, +4.3, +8.5,  -1.2,  +7.2,  +8.2,  +13.1, +12.6, +3.8, -3.5, -2.8,
    -2.6, -3.5, -4.2, -2.7, -10.7, -11.3, -10.9, -11.9, -10.8, -9.5,  +0.6, -0.2, -4.6,
    -5.6, -0.9, +2.9, +9.9, -10.1, -5.8,  +8.5,  +3.6,  +5.9,  +5.7,  +2.5, -4.5, +8.5,
    -3.2, -3.5, -5.8, +3.4, -6.3,  -4.4,  -6.4,  -3.1,  -7.0,  +11.8,
};

static_assert(std::size(kLevelDb) == static_cast<size_t>(Inst::Clap) + 1, "one level per instrument");

double Level(const Note& n) {
    return DbToGain(kLevelDb[static_cast<size_t>(n.inst)]);
}

size_t Index(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * kRate);
}

void Ensure(Wave& out, size_t end) {
    if (end > out.Size()) out.Resize(end);
}

// Semitone offset of the pitch at time t: the glide into the note.
double GlideAt(const Note& n, double t) {
    if (n.glideTime <= 0.0 || t >= n.glideTime) return 0.0;
    const double x = t / n.glideTime;
    return n.glideFrom * (1.0 - x) * (1.0 - x);
}

// A soft fade once the key is let go; 1 while held.
double ReleaseGain(double t, double gate, double release) {
    if (t < gate) return 1.0;
    const double x = (t - gate) / release;
    return x >= 1.0 ? 0.0 : 0.5 * (1.0 + std::cos(kPi * x));
}

struct PluckParams {
    double brightness = 6.0;  // excitation cut-off, in multiples of the pitch
    double t60 = 2.0;         // seconds to fade by 60 dB
    double pick = 0.2;        // pick position along the string
    double buzz = 0.0;        // bridge buzz (sitar, tanpura)
    double release = 0.15;
    double bodyHz = 0.0, bodyGain = 0.0;
    double gain = 1.0;
};

void Pluck(Wave& out, const Note& n, const PluckParams& p) {
    const double f = MidiToHz(n.midi);
    const double ring = std::min(n.duration + p.release, p.t60 * 1.2);
    const size_t count = Index(ring);
    const size_t start = Index(n.start);
    Ensure(out, start + count);
    const double lowest = f * std::pow(2.0, std::min(0.0, n.glideFrom) / 12.0);
    std::vector<double> line(static_cast<size_t>(kRate / lowest) + 8, 0.0);
    const size_t size = line.size();
    Noise noise(n.seed);
    OnePole excite;
    excite.SetCutoff(std::min(f * p.brightness * (0.5 + n.velocity), 14000.0));
    const auto period = static_cast<size_t>(kRate / f);
    std::vector<double> burst(period + 1);
    for (auto& b : burst) b = excite.LowPass(noise.Next());
    const auto pickDelay = static_cast<size_t>(p.pick * static_cast<double>(period));
    OnePole dc;
    dc.SetCutoff(40.0);
    Biquad body;
    if (p.bodyHz > 0) body.Set(Biquad::Kind::Peak, p.bodyHz, 1.2, p.bodyGain);
    Biquad bright;
    if (p.buzz > 0) bright.Set(Biquad::Kind::Peak, 2800.0, 0.8, 6.0);
    size_t write = 0;
    double delay = 0.0, loss = 0.0;
    const double level = Level(n);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) {  // pitch moves slowly: no need to recompute it every sample
            const double freq = f * std::pow(2.0, GlideAt(n, t) / 12.0);
            delay = std::min(kRate / freq - 0.5, static_cast<double>(size - 3));
            loss = std::pow(10.0, -3.0 / (p.t60 * freq)) * (t > n.duration + 0.02 ? 0.985 : 1.0);
        }
        auto read = [&](double d) {
            const double pos = static_cast<double>(write + size) - d;
            const auto i0 = static_cast<size_t>(pos);
            const double frac = pos - static_cast<double>(i0);
            return line[i0 % size] * (1.0 - frac) + line[(i0 + 1) % size] * frac;
        };
        double x = 0.0;
        if (i < period) x = burst[i] - (i >= pickDelay ? burst[i - pickDelay] : 0.0);
        const double y = x + loss * 0.5 * (read(delay) + read(delay + 1.0));
        line[write] = y;
        write = (write + 1) % size;
        double s = dc.HighPass(y);
        if (p.buzz > 0) s = bright.Process(s + p.buzz * s * std::fabs(s) * 2.0);
        if (p.bodyHz > 0) s = body.Process(s);
        s *= ReleaseGain(t, n.duration, p.release) * p.gain * n.velocity * level;
        out.Add(start + i, s, n.pan);
    }
}

struct FmParams {
    double ratio = 1.0, index = 1.0, indexDecay = 0.5;  // modulator; its depth falls with indexDecay
    double ratio2 = 0.0, index2 = 0.0, indexDecay2 = 0.05;
    double attack = 0.002, decay = 1.0;  // amplitude falls by 1/e every `decay` seconds
    double sustain = 0.0;                // held level (for keys that sustain: horn, brass)
    double release = 0.3;
    bool indexFollowsAmp = false;  // brass: brighter as it swells
    double vibrato = 0.0;          // cents
    double gain = 1.0;
};

void Fm(Wave& out, const Note& n, const FmParams& p) {
    const double f = MidiToHz(n.midi);
    const double ring =
        p.sustain > 0 ? n.duration + p.release : std::min(n.duration + p.release, p.decay * 7.0);
    const size_t count = Index(ring);
    const size_t start = Index(n.start);
    Ensure(out, start + count);
    // Carson's rule: keep the highest strong sideband, f + (index + 1) * modulator, under ~15 kHz so
    // high notes do not fold back into the audible range as glassy, unrelated partials.
    auto bandLimit = [&](double ratio) {
        return ratio <= 0 ? 1.0 : std::max(0.05, (15000.0 - f) / (f * ratio) - 1.0);
    };
    const double maxIndex = bandLimit(p.ratio), maxIndex2 = bandLimit(p.ratio2);
    const double level = Level(n);
    double indexEnv = 1.0, indexEnv2 = 1.0;
    const double indexStep = std::exp(-1.0 / (p.indexDecay * kRate)),
                 indexStep2 = std::exp(-1.0 / (p.indexDecay2 * kRate));
    double phase = 0.0, modPhase = 0.0, modPhase2 = 0.0, freq = f;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) {
            const double vib = p.vibrato * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, t / 0.4) / 100.0;
            freq = f * std::pow(2.0, (GlideAt(n, t) + vib) / 12.0);
        }
        double amp = t < p.attack ? std::sin(0.5 * kPi * t / p.attack) : 1.0;
        const double held = p.sustain + (1.0 - p.sustain) * std::exp(-(t - p.attack) / p.decay);
        amp *= t < p.attack ? 1.0 : held;
        amp *= ReleaseGain(t, n.duration, p.release);
        const double index = std::min(maxIndex, p.indexFollowsAmp ? p.index * amp * (0.6 + 0.6 * n.velocity)
                                                                  : p.index * indexEnv * (0.5 + n.velocity));
        const double index2 = std::min(maxIndex2, p.index2 * indexEnv2);
        indexEnv *= indexStep;
        indexEnv2 *= indexStep2;
        const double mod = index * FastSin(modPhase) + (p.index2 > 0 ? index2 * FastSin(modPhase2) : 0.0);
        const double s = FastSin(phase + mod) * amp * p.gain * n.velocity * level;
        phase += kTwoPi * freq / kRate;
        modPhase += kTwoPi * freq * p.ratio / kRate;
        modPhase2 += kTwoPi * freq * p.ratio2 / kRate;
        if (phase > kTwoPi) phase -= kTwoPi;
        if (modPhase > kTwoPi) modPhase -= kTwoPi;
        if (modPhase2 > kTwoPi) modPhase2 -= kTwoPi;
        out.Add(start + i, s, n.pan);
    }
}

struct WindParams {
    std::vector<double> partials = {1.0, 0.3, 0.12, 0.05};
    double breath = 0.08;   // noise level
    double vibrato = 12.0;  // cents
    double vibratoRate = 5.0;
    double attack = 0.06, release = 0.12;
    double gain = 1.0;
};

void Wind(Wave& out, const Note& n, const WindParams& p) {
    const double f = MidiToHz(n.midi);
    const size_t count = Index(n.duration + p.release);
    const size_t start = Index(n.start);
    Ensure(out, start + count);
    Noise noise(n.seed);
    Biquad breathBand;
    breathBand.Set(Biquad::Kind::BandPass, f * 1.5, 1.5);
    std::vector<double> phases(p.partials.size(), 0.0);
    double freq = f;
    const double level = Level(n);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) {
            const double vibDepth = p.vibrato * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
            const double vib = vibDepth * std::sin(kTwoPi * p.vibratoRate * t) / 100.0;
            freq = f * std::pow(2.0, (GlideAt(n, t) + vib) / 12.0);
        }
        double amp = t < p.attack ? std::sin(0.5 * kPi * t / p.attack) : 1.0;
        amp *= ReleaseGain(t, n.duration, p.release);
        amp *= 1.0 - 0.15 * std::min(1.0, t / 1.5);  // long notes settle a little
        double s = 0.0;
        for (size_t k = 0; k < p.partials.size(); ++k) {
            const double hz = freq * static_cast<double>(k + 1);
            if (hz > 16000.0) break;
            s += p.partials[k] * FastSin(phases[k]);
            phases[k] += kTwoPi * hz / kRate;
            if (phases[k] > kTwoPi) phases[k] -= kTwoPi;
        }
        const double chiff = t < p.attack * 2.0 ? 2.5 : 1.0;
        s += p.breath * chiff * breathBand.Process(noise.Next()) * 4.0;
        out.Add(start + i, s * amp * p.gain * n.velocity * level, n.pan);
    }
}

// Band-limited saw (PolyBLEP).
struct Saw {
    double phase = 0.0;
    double Next(double dt) {
        double v = 2.0 * phase - 1.0;
        if (phase < dt) {
            const double x = phase / dt;
            v -= x + x - x * x - 1.0;
        } else if (phase > 1.0 - dt) {
            const double x = (phase - 1.0) / dt;
            v -= x * x + x + x + 1.0;
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        return v;
    }
};

struct SustainParams {
    int voices = 3;
    double detuneCents = 7.0;
    double cutoff = 4.0;  // multiples of the pitch
    double cutoffMax = 5000.0;
    double attack = 0.3, release = 0.6;
    double vibrato = 0.0, vibratoRate = 5.0;
    double tremolo = 0.0;  // accordion bellows
    double square = 0.0;   // blend towards a hollow (odd-partial) tone
    double gain = 1.0;
};

void Sustain(Wave& out, const Note& n, const SustainParams& p) {
    const double f = MidiToHz(n.midi);
    const size_t count = Index(n.duration + p.release);
    const size_t start = Index(n.start);
    Ensure(out, start + count);
    std::vector<Saw> saws(static_cast<size_t>(p.voices));
    std::vector<Saw> seconds(static_cast<size_t>(p.voices));
    Noise noise(n.seed);
    for (size_t v = 0; v < saws.size(); ++v) {
        saws[v].phase = 0.5 * (noise.Next() + 1.0);
        seconds[v].phase = std::fmod(saws[v].phase + 0.5, 1.0);
    }
    Biquad filterL, filterR;
    const double cutoff = std::min(f * p.cutoff * (0.6 + 0.5 * n.velocity), p.cutoffMax);
    filterL.Set(Biquad::Kind::LowPass, cutoff, 0.7);
    filterR.Set(Biquad::Kind::LowPass, cutoff, 0.7);
    std::vector<double> steps(saws.size(), f / kRate);
    const double level = Level(n);
    const double angle = (n.pan + 1.0) * 0.25 * kPi;
    const double panLeft = std::cos(angle) * 1.41, panRight = std::sin(angle) * 1.41;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (i % 16 == 0) {
            const double vib =
                p.vibrato * std::clamp((t - 0.2) / 0.5, 0.0, 1.0) * std::sin(kTwoPi * p.vibratoRate * t);
            for (size_t v = 0; v < saws.size(); ++v) {
                const double spread =
                    saws.size() == 1 ? 0.0 : (static_cast<double>(v) / (saws.size() - 1) * 2.0 - 1.0);
                steps[v] = f *
                           std::pow(2.0, (GlideAt(n, t) + (spread * p.detuneCents + vib) / 100.0) / 12.0) /
                           kRate;
            }
        }
        double amp = t < p.attack ? std::sin(0.5 * kPi * t / p.attack) : 1.0;
        amp *= ReleaseGain(t, n.duration, p.release);
        amp *= 1.0 + p.tremolo * std::sin(kTwoPi * 5.5 * t);
        double l = 0.0, r = 0.0;
        for (size_t v = 0; v < saws.size(); ++v) {
            const double spread =
                saws.size() == 1 ? 0.0 : (static_cast<double>(v) / (saws.size() - 1) * 2.0 - 1.0);
            const double dt = steps[v];
            double s = saws[v].Next(dt);
            if (p.square > 0) {
                seconds[v].phase = std::fmod(saws[v].phase + 0.5, 1.0);
                s = s * (1.0 - p.square) + p.square * (s - seconds[v].Next(dt)) * 0.5;
            }
            const double side = 0.5 + 0.4 * spread;
            l += s * (1.0 - side);
            r += s * side;
        }
        const double norm = 1.2 / std::sqrt(static_cast<double>(saws.size())) * level;
        l = filterL.Process(l) * amp * norm * p.gain * n.velocity;
        r = filterR.Process(r) * amp * norm * p.gain * n.velocity;
        out.AddStereo(start + i, l * panLeft, r * panRight);
    }
}

// A sum of decaying sines: drums, bells and the like. Each partial: ratio to `hz`, level, decay.
struct Partial {
    double ratio, level, decay;
};

void Modes(Wave& out, const Note& n, double hz, const std::vector<Partial>& partials, double pitchDrop,
           double dropTime, double noiseLevel, double noiseHz, double noiseQ, double noiseDecay, double gain,
           double length) {
    const size_t count = Index(length);
    const size_t start = Index(n.start);
    Ensure(out, start + count);
    Noise noise(n.seed);
    Biquad band;
    band.Set(noiseHz > 6000 ? Biquad::Kind::HighPass : Biquad::Kind::BandPass, noiseHz, noiseQ);
    std::vector<double> phases(partials.size(), 0.0);
    std::vector<double> envelopes(partials.size()), steps(partials.size());
    for (size_t k = 0; k < partials.size(); ++k) {
        envelopes[k] = partials[k].level;
        steps[k] = std::exp(-1.0 / (partials[k].decay * kRate));
    }
    const double level = Level(n);
    double drop = pitchDrop, noiseEnv = noiseLevel;
    const double dropStep = std::exp(-1.0 / (std::max(dropTime, 1e-4) * kRate));
    const double noiseStep = std::exp(-1.0 / (noiseDecay * kRate));
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double bend = 1.0 + drop;
        drop *= dropStep;
        const double attack = std::min(1.0, t / 0.0015);
        double s = 0.0;
        for (size_t k = 0; k < partials.size(); ++k) {
            s += envelopes[k] * FastSin(phases[k]);
            envelopes[k] *= steps[k];
            phases[k] += kTwoPi * hz * partials[k].ratio * bend / kRate;
        }
        if (noiseLevel > 0) {
            s += noiseEnv * band.Process(noise.Next());
            noiseEnv *= noiseStep;
        }
        out.Add(start + i, s * attack * gain * n.velocity * level, n.pan);
    }
}

}  // namespace

void RenderNote(Wave& out, const Note& n) {
    const double f = MidiToHz(n.midi);
    switch (n.inst) {
        case Inst::Harp:
            Pluck(out, n, {.brightness = 5, .t60 = 3.0, .pick = 0.5, .release = 0.8, .gain = 1.0});
            break;
        case Inst::Guitar:
            Pluck(out, n,
                  {.brightness = 5,
                   .t60 = 2.2,
                   .pick = 0.18,
                   .release = 0.12,
                   .bodyHz = 180,
                   .bodyGain = 5,
                   .gain = 0.9});
            break;
        case Inst::Koto:
            Pluck(out, n,
                  {.brightness = 9, .t60 = 2.0, .pick = 0.1, .release = 0.3, .bodyHz = 700, .bodyGain = 4});
            break;
        case Inst::Guzheng:
            Pluck(out, n,
                  {.brightness = 10, .t60 = 2.8, .pick = 0.12, .release = 0.5, .bodyHz = 450, .bodyGain = 4});
            break;
        case Inst::Oud:
            Pluck(out, n,
                  {.brightness = 4, .t60 = 1.4, .pick = 0.25, .release = 0.1, .bodyHz = 220, .bodyGain = 6});
            break;
        case Inst::Sitar:
            Pluck(out, n,
                  {.brightness = 12, .t60 = 2.6, .pick = 0.08, .buzz = 0.6, .release = 0.3, .gain = 0.8});
            break;
        case Inst::Tanpura:
            Pluck(out, n,
                  {.brightness = 6, .t60 = 5.0, .pick = 0.3, .buzz = 0.5, .release = 1.0, .gain = 0.7});
            break;
        case Inst::Banjo:
            Pluck(out, n,
                  {.brightness = 12,
                   .t60 = 0.9,
                   .pick = 0.12,
                   .release = 0.08,
                   .bodyHz = 900,
                   .bodyGain = 5,
                   .gain = 0.8});
            break;
        case Inst::Harpsichord:
            Pluck(out, n, {.brightness = 14, .t60 = 1.6, .pick = 0.08, .release = 0.05, .gain = 0.7});
            break;
        case Inst::Pizzicato:
            Pluck(out, n,
                  {.brightness = 3, .t60 = 0.5, .pick = 0.3, .release = 0.05, .bodyHz = 300, .bodyGain = 4});
            break;
        case Inst::UprightBass:
            Pluck(out, n,
                  {.brightness = 2.5, .t60 = 1.3, .pick = 0.3, .release = 0.08, .bodyHz = 90, .bodyGain = 4});
            break;
        case Inst::Celesta:
            Fm(out, n,
               {.ratio = 4.0,
                .index = 1.2,
                .indexDecay = 0.15,
                .attack = 0.001,
                .decay = 0.6,
                .release = 0.4,
                .gain = 0.6});
            break;
        case Inst::Glockenspiel:
            Fm(out, n,
               {.ratio = 3.5,
                .index = 1.0,
                .indexDecay = 0.3,
                .attack = 0.001,
                .decay = 0.9,
                .release = 0.6,
                .gain = 0.5});
            break;
        case Inst::EPiano:
            Fm(out, n,
               {.ratio = 1.0,
                .index = 1.4,
                .indexDecay = 0.5,
                .ratio2 = 14.0,
                .index2 = 0.4,
                .indexDecay2 = 0.03,
                .attack = 0.002,
                .decay = 1.1,
                .release = 0.25,
                .gain = 0.6});
            break;
        case Inst::Marimba:
            Fm(out, n,
               {.ratio = 4.0,
                .index = 1.6,
                .indexDecay = 0.03,
                .attack = 0.001,
                .decay = 0.28,
                .release = 0.1,
                .gain = 0.8});
            break;
        case Inst::Vibes:
            Fm(out, n,
               {.ratio = 4.0,
                .index = 0.8,
                .indexDecay = 0.2,
                .attack = 0.002,
                .decay = 1.2,
                .release = 0.5,
                .vibrato = 6,
                .gain = 0.55});
            break;
        case Inst::Bell:
            Fm(out, n,
               {.ratio = 2.76,
                .index = 2.0,
                .indexDecay = 0.8,
                .attack = 0.001,
                .decay = 1.5,
                .release = 1.0,
                .gain = 0.45});
            break;
        case Inst::Flute:
            Wind(out, n,
                 {.partials = {1.0, 0.22, 0.08, 0.03}, .breath = 0.05, .vibrato = 14, .attack = 0.07});
            break;
        case Inst::Bansuri:
            Wind(out, n,
                 {.partials = {1.0, 0.3, 0.06},
                  .breath = 0.08,
                  .vibrato = 18,
                  .vibratoRate = 5.5,
                  .attack = 0.09});
            break;
        case Inst::Ney:
            Wind(out, n,
                 {.partials = {1.0, 0.45, 0.2, 0.1, 0.05},
                  .breath = 0.16,
                  .vibrato = 20,
                  .vibratoRate = 4.6,
                  .attack = 0.12,
                  .release = 0.2});
            break;
        case Inst::Shakuhachi:
            Wind(out, n,
                 {.partials = {1.0, 0.35, 0.15, 0.05},
                  .breath = 0.22,
                  .vibrato = 25,
                  .vibratoRate = 4.2,
                  .attack = 0.15,
                  .release = 0.25});
            break;
        case Inst::Dizi:
            Wind(out, n,
                 {.partials = {1.0, 0.5, 0.25, 0.15, 0.08, 0.04},
                  .breath = 0.07,
                  .vibrato = 16,
                  .vibratoRate = 6.0,
                  .attack = 0.05});
            break;
        case Inst::Clarinet:
            Wind(out, n,
                 {.partials = {1.0, 0.05, 0.4, 0.04, 0.2, 0.03, 0.08},
                  .breath = 0.03,
                  .vibrato = 4,
                  .attack = 0.05,
                  .gain = 0.8});
            break;
        case Inst::Harmonica:
            Sustain(out, n,
                    {.voices = 2,
                     .detuneCents = 4,
                     .cutoff = 5,
                     .attack = 0.04,
                     .release = 0.1,
                     .vibrato = 12,
                     .vibratoRate = 5.5,
                     .square = 0.5,
                     .gain = 0.55});
            break;
        case Inst::Accordion:
            Sustain(out, n,
                    {.voices = 3,
                     .detuneCents = 14,
                     .cutoff = 6,
                     .cutoffMax = 4500,
                     .attack = 0.04,
                     .release = 0.1,
                     .tremolo = 0.06,
                     .square = 0.35,
                     .gain = 0.5});
            break;
        case Inst::Horn:
            Fm(out, n,
               {.ratio = 1.0,
                .index = 1.6,
                .attack = 0.08,
                .decay = 1.5,
                .sustain = 0.75,
                .release = 0.25,
                .indexFollowsAmp = true,
                .vibrato = 5,
                .gain = 0.7});
            break;
        case Inst::Brass:
            Fm(out, n,
               {.ratio = 1.0,
                .index = 2.6,
                .attack = 0.04,
                .decay = 0.6,
                .sustain = 0.7,
                .release = 0.15,
                .indexFollowsAmp = true,
                .vibrato = 6,
                .gain = 0.6});
            break;
        case Inst::Erhu:
            Sustain(out, n,
                    {.voices = 1,
                     .cutoff = 7,
                     .cutoffMax = 5000,
                     .attack = 0.08,
                     .release = 0.18,
                     .vibrato = 28,
                     .vibratoRate = 5.8,
                     .gain = 0.7});
            break;
        case Inst::Strings:
            Sustain(out, n,
                    {.voices = 3,
                     .detuneCents = 9,
                     .cutoff = 4,
                     .cutoffMax = 3500,
                     .attack = 0.35,
                     .release = 0.6,
                     .vibrato = 8,
                     .gain = 0.45});
            break;
        case Inst::Pad:
            Sustain(out, n,
                    {.voices = 4,
                     .detuneCents = 12,
                     .cutoff = 2.5,
                     .cutoffMax = 1800,
                     .attack = 0.8,
                     .release = 1.2,
                     .gain = 0.35});
            break;
        case Inst::SubBass:
            Wind(out, n,
                 {.partials = {1.0, 0.25, 0.06},
                  .breath = 0.0,
                  .vibrato = 0,
                  .attack = 0.01,
                  .release = 0.1,
                  .gain = 0.9});
            break;
        case Inst::Kick:
            Modes(out, n, 52, {{1, 1, 0.25}}, 1.8, 0.04, 0.2, 3000, 0.7, 0.005, 0.9, 0.5);
            break;
        case Inst::Snare:
            Modes(out, n, 185, {{1, 0.5, 0.06}, {1.6, 0.2, 0.04}}, 0.2, 0.02, 0.9, 2500, 0.6, 0.09, 0.5, 0.3);
            break;
        case Inst::Brush:
            Modes(out, n, 200, {}, 0, 1, 0.7, 3200, 0.6, 0.07, 0.3, 0.25);
            break;
        case Inst::HiHat:
            Modes(out, n, 100, {}, 0, 1, 0.6, 8000, 0.7, 0.035, 0.35, 0.12);
            break;
        case Inst::Shaker:
            Modes(out, n, 100, {}, 0, 1, 0.6, 6500, 0.7, 0.045, 0.3, 0.1);
            break;
        case Inst::Tambourine:
            Modes(out, n, 1000, {{5.3, 0.15, 0.12}, {6.7, 0.12, 0.1}, {8.1, 0.1, 0.09}}, 0, 1, 0.5, 7000, 0.7,
                  0.08, 0.4, 0.3);
            break;
        case Inst::Doum:
            Modes(out, n, 92, {{1, 1, 0.22}, {2.1, 0.2, 0.08}}, 0.25, 0.03, 0.15, 600, 0.8, 0.02, 0.8, 0.5);
            break;
        case Inst::Tek:
            Modes(out, n, 720, {{1, 0.4, 0.04}, {1.5, 0.2, 0.03}}, 0, 1, 0.6, 3200, 1.0, 0.03, 0.5, 0.15);
            break;
        case Inst::TablaNa:
            Modes(out, n, f, {{1, 0.8, 0.25}, {2, 0.5, 0.18}, {3, 0.3, 0.12}, {4, 0.15, 0.08}}, 0, 1, 0.3,
                  4000, 1.0, 0.01, 0.5, 0.5);
            break;
        case Inst::TablaTin:
            Modes(out, n, f, {{1, 0.9, 0.5}, {2, 0.35, 0.3}, {3, 0.15, 0.2}}, 0, 1, 0.1, 3000, 1.0, 0.01,
                  0.45, 0.8);
            break;
        case Inst::TablaGe:
            Modes(out, n, 85, {{1, 1, 0.45}, {2, 0.1, 0.2}}, -0.2, 0.15, 0.1, 300, 1.0, 0.02, 0.8, 0.8);
            break;
        case Inst::Woodblock:
            Modes(out, n, f, {{1, 0.8, 0.03}, {2.7, 0.3, 0.015}}, 0, 1, 0.2, 2500, 1.2, 0.005, 0.6, 0.12);
            break;
        case Inst::Taiko:
            Modes(out, n, 62, {{1, 1, 0.6}, {1.55, 0.3, 0.3}, {2.3, 0.1, 0.15}}, 0.3, 0.05, 0.35, 350, 0.8,
                  0.05, 0.8, 1.6);
            break;
        case Inst::FrameDrum:
            Modes(out, n, 78, {{1, 1, 0.35}, {1.7, 0.25, 0.15}}, 0.15, 0.03, 0.3, 800, 0.8, 0.05, 0.7, 0.8);
            break;
        case Inst::Gong:
            Fm(out, n,
               {.ratio = 1.41,
                .index = 1.8,
                .indexDecay = 1.5,
                .attack = 0.02,
                .decay = 1.6,
                .release = 2.0,
                .gain = 0.5});
            break;
        case Inst::Triangle:
            Modes(out, n, 3100, {{1, 0.4, 1.0}, {2.43, 0.2, 0.7}, {3.9, 0.1, 0.5}}, 0, 1, 0.05, 9000, 0.7,
                  0.01, 0.3, 2.5);
            break;
        case Inst::Timpani:
            Modes(out, n, f, {{1, 1, 0.9}, {1.5, 0.4, 0.6}, {2.0, 0.2, 0.4}}, 0.04, 0.05, 0.3, 400, 0.7, 0.03,
                  0.8, 2.5);
            break;
        case Inst::Clap:
            Modes(out, n, 100, {}, 0, 1, 1.0, 1300, 1.0, 0.05, 0.4, 0.2);
            break;
    }
}
