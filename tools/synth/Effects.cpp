#include "Effects.h"

#include <cmath>

#include "Biquad.h"
#include "Instruments.h"
#include "Noise.h"

using namespace dsp;

namespace {

void Play(Wave& w, Inst inst, double t, double duration, double midi, double velocity, double pan = 0.0,
          uint32_t seed = 1) {
    Note n;
    n.inst = inst;
    n.start = t;
    n.duration = duration;
    n.midi = midi;
    n.velocity = velocity;
    n.pan = pan;
    n.seed = seed;
    RenderNote(w, n);
}

// Noise through a band-pass that slides from f0 to f1 (exponentially), swelling and fading:
// the air of every whoosh, swish and sweep.
void Whoosh(Wave& w, double t, double duration, double f0, double f1, double q, double level, double pan0,
            double pan1, uint32_t seed = 3) {
    Noise noise(seed);
    Biquad band;
    const auto start = static_cast<size_t>(t * kRate);
    const auto count = static_cast<size_t>(duration * kRate);
    if (w.Size() < start + count) w.Resize(start + count);
    for (size_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(count);
        if (i % 32 == 0) band.Set(Biquad::Kind::BandPass, f0 * std::pow(f1 / f0, x), q);
        const double env = std::sin(kPi * std::pow(x, 0.7));
        w.Add(start + i, band.Process(noise.Next()) * env * env * level, pan0 + (pan1 - pan0) * x);
    }
}

// A sine gliding from f0 to f1 with a smooth rise and fall; `wobble` adds a vibrato in cents.
void Glide(Wave& w, double t, double duration, double f0, double f1, double level, double pan = 0.0,
           double wobble = 0.0, double attack = 0.1) {
    const auto start = static_cast<size_t>(t * kRate);
    const auto count = static_cast<size_t>(duration * kRate);
    if (w.Size() < start + count) w.Resize(start + count);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(count);
        const double f = f0 * std::pow(f1 / f0, x) *
                         std::pow(2.0, wobble * std::sin(kTwoPi * 7.0 * x * duration) / 1200.0);
        const double env = (x < attack ? std::sin(0.5 * kPi * x / attack) : 1.0) * std::pow(1.0 - x, 1.5);
        w.Add(start + i, std::sin(phase) * env * level, pan);
        phase += kTwoPi * f / kRate;
    }
}

Wave Finish(Wave w, double room, double wet, double level, double fade = 0.05) {
    if (wet > 0) {
        w.Resize(w.Size() + static_cast<size_t>(room * 2.5 * kRate));
        w.ApplyReverb(room, 0.4, wet);
    }
    w.RemoveDc();
    w.Soften(12000.0);
    w.TrimSilence(1e-3);
    w.FadeOutTail(fade);
    w.Normalize(level);
    return w;
}

}  // namespace

namespace effects {

// A soft, woody tap.
Wave ButtonTouch() {
    Wave w(0.2);
    Play(w, Inst::Marimba, 0.0, 0.05, 81, 0.8);
    Play(w, Inst::Woodblock, 0.0, 0.03, 93, 0.25);
    return Finish(w, 0.2, 0.15, 0.45, 0.04);
}

// A small bubble closing: a sine falling by an octave.
Wave PopupClose() {
    Wave w(0.25);
    Glide(w, 0.0, 0.14, 880, 420, 0.8, 0.0, 0.0, 0.08);
    Play(w, Inst::Marimba, 0.07, 0.05, 72, 0.35);
    return Finish(w, 0.25, 0.18, 0.45, 0.04);
}

// A bubble opening: rising, with a bright tip.
Wave Popup() {
    Wave w(0.3);
    Glide(w, 0.0, 0.12, 420, 980, 0.7, 0.0, 0.0, 0.08);
    Play(w, Inst::Marimba, 0.08, 0.06, 88, 0.45);
    return Finish(w, 0.25, 0.2, 0.45, 0.05);
}

// A block sliding across the board: a short swish.
Wave BlockMove() {
    Wave w(0.18);
    Whoosh(w, 0.0, 0.14, 900, 2600, 1.2, 1.0, -0.2, 0.2);
    return Finish(w, 0.2, 0.1, 0.4, 0.03);
}

// The globe turning to the next country: a longer whoosh crossing the stereo field.
Wave GlobeMove() {
    Wave w(0.5);
    Whoosh(w, 0.0, 0.42, 350, 1800, 1.0, 1.0, -0.6, 0.6);
    Whoosh(w, 0.05, 0.32, 1500, 600, 2.0, 0.4, 0.4, -0.3, 9);
    return Finish(w, 0.35, 0.2, 0.5, 0.06);
}

// Two blocks merging: a bright rising chime.
Wave Match() {
    Wave w(0.7);
    Play(w, Inst::Celesta, 0.0, 0.2, 91, 0.8, -0.1);
    Play(w, Inst::Celesta, 0.05, 0.3, 96, 0.9, 0.1);
    Play(w, Inst::Glockenspiel, 0.05, 0.3, 103, 0.25, 0.2);
    return Finish(w, 0.35, 0.25, 0.6);
}

// A new building: a rising arpeggio that rings on.
Wave FoundNewBuilding() {
    Wave w(1.4);
    const double notes[] = {72, 76, 79, 84, 88, 91};
    for (int k = 0; k < 6; ++k) {
        Play(w, Inst::Celesta, 0.07 * k, 0.5, notes[k], 0.7 + 0.05 * k, -0.4 + 0.16 * k);
        Play(w, Inst::Glockenspiel, 0.07 * k + 0.01, 0.4, notes[k] + 12, 0.2, 0.4 - 0.16 * k);
    }
    Play(w, Inst::Vibes, 0.42, 0.8, 84, 0.4);
    Play(w, Inst::Vibes, 0.42, 0.8, 88, 0.35);
    return Finish(w, 0.5, 0.3, 0.7, 0.15);
}

// The landmark: a brass fanfare, ta-ta-taaa, over a timpani roll.
Wave BuildLandmark() {
    Wave w(3.2);
    const double chord[] = {60, 64, 67, 72};
    const double times[] = {0.0, 0.16, 0.32};
    const double lengths[] = {0.12, 0.12, 1.5};
    for (int hit = 0; hit < 3; ++hit) {
        for (int k = 0; k < 4; ++k)
            Play(w, Inst::Brass, times[hit], lengths[hit], chord[k], 0.75, -0.3 + 0.2 * k);
    }
    for (int k = 0; k < 4; ++k)
        Play(w, Inst::Horn, 0.32, 1.6, chord[k] - 12 + (k == 3 ? 7 : 0), 0.5, 0.3 - 0.2 * k);
    for (int r = 0; r < 12; ++r)
        Play(w, Inst::Timpani, 0.02 + r * 0.03, 0.03, 36, 0.2 + 0.03 * r, 0.0, 40 + r);
    Play(w, Inst::Timpani, 0.32, 0.5, 36, 0.9);
    for (int k = 0; k < 5; ++k)
        Play(w, Inst::Glockenspiel, 0.36 + 0.06 * k, 0.4, 84 + (k % 3) * 4 + (k / 3) * 12, 0.3,
             0.5 - 0.25 * k);
    Play(w, Inst::Triangle, 0.32, 1.0, 100, 0.5, 0.4);
    return Finish(w, 0.6, 0.35, 0.8, 0.3);
}

// The journey completed: a longer fanfare that climbs and lands on a bright tonic.
Wave TravelEnd() {
    Wave w(4.0);
    // Melody: G C E G . E G C' (held).
    const double melody[] = {67, 72, 76, 79, 76, 79, 84};
    const double at[] = {0.0, 0.15, 0.3, 0.45, 0.75, 0.9, 1.05};
    const double len[] = {0.12, 0.12, 0.12, 0.25, 0.12, 0.12, 1.8};
    for (int k = 0; k < 7; ++k) {
        Play(w, Inst::Brass, at[k], len[k], melody[k], 0.8, 0.1);
        Play(w, Inst::Brass, at[k], len[k], melody[k] - 12, 0.45, -0.2);
    }
    for (double m : {48.0, 55.0, 60.0, 64.0, 67.0}) Play(w, Inst::Strings, 1.05, 1.9, m, 0.5, (m - 58) / 20);
    for (double m : {60.0, 64.0, 67.0}) Play(w, Inst::Horn, 1.05, 1.8, m, 0.5);
    for (int r = 0; r < 14; ++r)
        Play(w, Inst::Timpani, 0.5 + r * 0.038, 0.03, 43, 0.15 + 0.04 * r, 0.0, 60 + r);
    Play(w, Inst::Timpani, 1.05, 0.6, 36, 1.0);
    for (int k = 0; k < 8; ++k)
        Play(w, Inst::Celesta, 1.1 + 0.05 * k, 0.5, 84 + (k % 4) * 3 + (k % 4 == 3 ? 3 : 0) + 12 * (k / 4),
             0.35, -0.5 + 0.14 * k);
    Play(w, Inst::Triangle, 1.05, 1.5, 100, 0.6, 0.4);
    return Finish(w, 0.7, 0.35, 0.82, 0.4);
}

// A failed game: a gentle falling phrase, slowing as it sinks.
Wave GameFail() {
    Wave w(2.8);
    const double notes[] = {67, 65, 63, 62, 60};
    const double at[] = {0.0, 0.28, 0.58, 0.92, 1.3};
    const double len[] = {0.25, 0.27, 0.31, 0.35, 1.0};
    for (int k = 0; k < 5; ++k) {
        Play(w, Inst::Clarinet, at[k], len[k], notes[k], 0.7, 0.05);
        Play(w, Inst::EPiano, at[k], len[k], notes[k] - 12, 0.35, -0.2);
    }
    for (double m : {48.0, 51.0, 55.0}) Play(w, Inst::Strings, 1.3, 1.0, m, 0.35);
    return Finish(w, 0.5, 0.3, 0.65, 0.4);
}

// No move left: two soft, dull knocks going down.
Wave CantMove() {
    Wave w(0.7);
    Play(w, Inst::Marimba, 0.0, 0.12, 60, 0.8);
    Play(w, Inst::Woodblock, 0.0, 0.02, 55, 0.3);
    Play(w, Inst::Marimba, 0.16, 0.2, 55, 0.75);
    Play(w, Inst::Woodblock, 0.16, 0.02, 50, 0.3);
    return Finish(w, 0.3, 0.2, 0.6, 0.08);
}

// A camera shutter: the blade's click and the mirror's clack.
Wave CameraShutter() {
    Wave w(0.35);
    auto burst = [&](double t, double hz, double q, double decay, double level, uint32_t seed) {
        Noise noise(seed);
        Biquad band;
        band.Set(Biquad::Kind::BandPass, hz, q);
        const auto start = static_cast<size_t>(t * kRate);
        for (size_t i = 0; i < static_cast<size_t>(decay * 6 * kRate); ++i) {
            const double s = static_cast<double>(i) / kRate;
            w.Add(start + i,
                  band.Process(noise.Next()) * std::exp(-s / decay) * std::min(1.0, s / 0.0005) * level);
        }
    };
    burst(0.0, 3800, 2.0, 0.004, 0.8, 11);
    burst(0.0, 1200, 4.0, 0.008, 0.5, 12);
    Whoosh(w, 0.01, 0.045, 2500, 5000, 1.5, 0.15, 0, 0, 13);
    burst(0.065, 2600, 1.5, 0.006, 1.0, 14);
    burst(0.065, 700, 3.0, 0.015, 0.7, 15);
    burst(0.068, 250, 2.0, 0.02, 0.4, 16);
    return Finish(w, 0.15, 0.08, 0.7, 0.03);
}

// A new dress: a swish and a glittering run.
Wave CostumeChange() {
    Wave w(1.1);
    Whoosh(w, 0.0, 0.45, 800, 6000, 1.0, 0.6, -0.5, 0.5);
    const double pent[] = {84, 86, 88, 91, 93, 96, 98, 100};
    for (int k = 0; k < 8; ++k)
        Play(w, Inst::Glockenspiel, 0.1 + 0.045 * k, 0.3, pent[k], 0.4 + 0.04 * k, -0.5 + 0.14 * k);
    Play(w, Inst::Triangle, 0.45, 0.6, 100, 0.35, 0.3);
    return Finish(w, 0.45, 0.3, 0.6, 0.15);
}

// The cleaner: two broom strokes and a clean sparkle.
Wave ItemCleaner() {
    Wave w(1.2);
    Whoosh(w, 0.0, 0.3, 600, 3500, 1.2, 1.0, -0.5, 0.3, 21);
    Whoosh(w, 0.25, 0.35, 3500, 700, 1.2, 0.9, 0.4, -0.4, 22);
    for (int k = 0; k < 4; ++k)
        Play(w, Inst::Celesta, 0.55 + 0.06 * k, 0.3, 96 + (k % 2) * 4 + (k / 2) * 7, 0.4, 0.5 - 0.3 * k);
    return Finish(w, 0.45, 0.25, 0.6, 0.15);
}

// The tier-up wand: a glittering run up the scale, then a shimmering chord.
Wave ItemMagicStick() {
    Wave w(1.6);
    const double steps[] = {0, 2, 4, 7, 9};
    for (int k = 0; k < 12; ++k) {
        const double m = 79 + steps[k % 5] + 12 * (k / 5);
        Play(w, Inst::Celesta, 0.04 * k, 0.25, m, 0.45 + 0.03 * k, -0.6 + 0.1 * k);
    }
    Glide(w, 0.0, 0.55, 600, 2400, 0.12, 0.0, 30.0, 0.3);
    for (double m : {84.0, 88.0, 91.0, 96.0}) Play(w, Inst::Vibes, 0.5, 0.8, m, 0.35, (m - 90) / 12);
    Play(w, Inst::Bell, 0.5, 0.8, 108, 0.15, 0.3);
    return Finish(w, 0.6, 0.35, 0.65, 0.2);
}

// The start boost: a power-up sweep that lands on a bright chord.
Wave ItemStartBoost() {
    Wave w(1.3);
    Glide(w, 0.0, 0.5, 220, 880, 0.5, 0.0, 20.0, 0.2);
    Glide(w, 0.0, 0.5, 330, 1320, 0.25, 0.0, 20.0, 0.2);
    Whoosh(w, 0.0, 0.5, 400, 4000, 1.0, 0.35, -0.3, 0.3, 31);
    for (double m : {72.0, 76.0, 79.0, 84.0}) {
        Play(w, Inst::Brass, 0.48, 0.35, m, 0.6, (m - 78) / 12);
        Play(w, Inst::Celesta, 0.48, 0.4, m + 12, 0.4, (78 - m) / 12);
    }
    return Finish(w, 0.45, 0.25, 0.7, 0.2);
}

// Undo: a quick run backwards and down.
Wave ItemUndo() {
    Wave w(0.8);
    Whoosh(w, 0.0, 0.3, 4000, 700, 1.5, 0.6, 0.4, -0.4, 41);
    Glide(w, 0.0, 0.3, 1400, 500, 0.3, 0.0, 40.0, 0.05);
    const double notes[] = {91, 88, 84, 79};
    for (int k = 0; k < 4; ++k) Play(w, Inst::Celesta, 0.05 + 0.06 * k, 0.2, notes[k], 0.55, 0.3 - 0.2 * k);
    return Finish(w, 0.35, 0.2, 0.6, 0.1);
}

// Agnes steps in: three light notes skipping upwards.
Wave AgnesAppear() {
    Wave w(0.7);
    const double notes[] = {88, 91, 96};
    for (int k = 0; k < 3; ++k) {
        Play(w, Inst::Celesta, 0.07 * k, 0.18, notes[k], 0.7, -0.2 + 0.2 * k);
        Play(w, Inst::Flute, 0.07 * k, 0.1, notes[k] - 12, 0.35, 0.0);
    }
    return Finish(w, 0.35, 0.25, 0.55, 0.1);
}

// Albert steps in: two warm, lower notes.
Wave AlbertAppear() {
    Wave w(0.7);
    Play(w, Inst::Marimba, 0.0, 0.15, 55, 0.8, -0.1);
    Play(w, Inst::Clarinet, 0.0, 0.12, 55, 0.4, 0.0);
    Play(w, Inst::Marimba, 0.12, 0.25, 60, 0.85, 0.1);
    Play(w, Inst::Clarinet, 0.12, 0.2, 60, 0.45, 0.0);
    return Finish(w, 0.35, 0.2, 0.55, 0.1);
}

// Right answer: ding-ding, up a fourth, with sparkle.
Wave QuizCorrect() {
    Wave w(1.3);
    for (double m : {84.0, 88.0}) Play(w, Inst::Vibes, 0.0, 0.3, m, 0.8, -0.2);
    for (double m : {91.0, 96.0}) Play(w, Inst::Vibes, 0.14, 0.6, m, 0.85, 0.2);
    for (double m : {96.0, 100.0}) Play(w, Inst::Glockenspiel, 0.14, 0.6, m + 12, 0.25, 0.4);
    for (int k = 0; k < 4; ++k) Play(w, Inst::Celesta, 0.3 + 0.05 * k, 0.3, 103 + 2 * k, 0.2, 0.5 - 0.3 * k);
    return Finish(w, 0.45, 0.3, 0.7, 0.2);
}

// Wrong answer: a soft two-note "uh-oh", low and round, never a harsh buzz.
Wave QuizIncorrect() {
    Wave w(1.0);
    Play(w, Inst::Clarinet, 0.0, 0.22, 63, 0.8, -0.05);
    Play(w, Inst::Clarinet, 0.0, 0.22, 63.15, 0.4, 0.1);
    Play(w, Inst::Clarinet, 0.26, 0.45, 58, 0.8, -0.05);
    Play(w, Inst::Clarinet, 0.26, 0.45, 57.85, 0.4, 0.1);
    Play(w, Inst::Marimba, 0.0, 0.2, 51, 0.5);
    Play(w, Inst::Marimba, 0.26, 0.3, 46, 0.5);
    return Finish(w, 0.35, 0.2, 0.6, 0.15);
}

// Play: a quick climb to a bright chord, off we go.
Wave GameStartButton() {
    Wave w(1.1);
    const double run[] = {67, 72, 76, 79};
    for (int k = 0; k < 4; ++k) Play(w, Inst::Marimba, 0.05 * k, 0.15, run[k], 0.8, -0.3 + 0.2 * k);
    for (double m : {72.0, 76.0, 79.0, 84.0}) Play(w, Inst::EPiano, 0.2, 0.5, m, 0.5, (m - 78) / 12);
    Play(w, Inst::Glockenspiel, 0.2, 0.4, 96, 0.3, 0.3);
    Whoosh(w, 0.0, 0.3, 500, 3500, 1.0, 0.25, -0.4, 0.4, 51);
    return Finish(w, 0.45, 0.25, 0.7, 0.15);
}

// The balloon lifts off towards the next country: air, a rising flute and wind chimes.
Wave BalloonNextCountry() {
    Wave w(1.8);
    Whoosh(w, 0.0, 1.1, 300, 1400, 0.8, 0.7, -0.5, 0.5, 61);
    Note n;
    n.inst = Inst::Flute;
    n.start = 0.1;
    n.duration = 0.8;
    n.midi = 79;
    n.velocity = 0.55;
    n.glideFrom = -7;
    n.glideTime = 0.5;
    RenderNote(w, n);
    const double chimes[] = {96, 100, 103, 98, 105, 101};
    for (int k = 0; k < 6; ++k)
        Play(w, Inst::Bell, 0.5 + 0.09 * k, 0.4, chimes[k], 0.25, -0.6 + 0.24 * k, 70 + k);
    return Finish(w, 0.55, 0.35, 0.6, 0.25);
}

// A country opens: the lock clicks, then a chime climbs a major seventh chord.
Wave UnlockCountry() {
    Wave w(1.6);
    Play(w, Inst::Woodblock, 0.0, 0.02, 96, 0.7, -0.1);
    Play(w, Inst::Woodblock, 0.07, 0.02, 88, 0.8, 0.1);
    Play(w, Inst::Triangle, 0.07, 0.2, 100, 0.2);
    const double chord[] = {72, 76, 79, 83, 84};
    for (int k = 0; k < 5; ++k) Play(w, Inst::Celesta, 0.2 + 0.08 * k, 0.6, chord[k], 0.6, -0.4 + 0.2 * k);
    for (double m : {84.0, 88.0, 91.0}) Play(w, Inst::Vibes, 0.55, 0.8, m, 0.3);
    return Finish(w, 0.5, 0.3, 0.65, 0.2);
}

// The hammer: a wooden thunk with a little debris.
Wave Hammer() {
    Wave w(0.6);
    Play(w, Inst::FrameDrum, 0.0, 0.2, 60, 0.9);
    Play(w, Inst::Woodblock, 0.0, 0.02, 64, 0.8);
    Noise noise(81);
    for (int k = 0; k < 6; ++k)
        Play(w, Inst::Woodblock, 0.05 + 0.03 * k + 0.01 * noise.Next(), 0.01, 96 + 5 * noise.Next(), 0.15,
             noise.Next(), 82 + k);
    return Finish(w, 0.3, 0.15, 0.7, 0.08);
}

// Fireworks in the distance: the far end of the display, muffled booms and crackle under the
// show's own rockets (which launch and burst with sounds of their own, in time with the sky).
Wave Firework() {
    Wave w(9.0);
    Noise noise(91);
    const double booms[] = {0.4, 1.3, 1.9, 2.7, 3.4, 4.2, 5.0, 5.7, 6.5};
    for (int r = 0; r < 9; ++r) {
        const double boom = booms[r] + 0.2 * noise.Uniform(0, 1);
        const double pan = noise.Next() * 0.8;
        Play(w, Inst::Taiko, boom, 0.3, 38, 0.45, pan, 200 + static_cast<uint32_t>(r));
        Whoosh(w, boom, 0.6, 500, 120, 0.7, 0.4, pan, pan, 300 + static_cast<uint32_t>(r));
        for (int k = 0; k < 24; ++k) {
            const double at = boom + 0.1 + 1.2 * std::pow(noise.Uniform(0, 1), 1.6);
            Play(w, Inst::HiHat, at, 0.01, 55, 0.12 * noise.Uniform(0.3, 1.0),
                 std::clamp(pan + 0.5 * noise.Next(), -1.0, 1.0), 400 + static_cast<uint32_t>(r * 40 + k));
        }
    }
    return Finish(w, 0.95, 0.6, 0.4, 0.8);
}

// A treasure found: a hushed swell, a harp climbing, and a bright ta-da.
Wave FoundQuizBuilding() {
    Wave w(2.4);
    for (double m : {64.0, 67.0, 71.0, 74.0}) {
        Note n;
        n.inst = Inst::Pad;
        n.start = 0.0;
        n.duration = 0.7;
        n.midi = m;
        n.velocity = 0.6;
        RenderNote(w, n);
    }
    const double run[] = {64, 66, 67, 71, 74, 76, 78, 79, 83, 86};
    for (int k = 0; k < 10; ++k) Play(w, Inst::Harp, 0.1 + 0.05 * k, 0.5, run[k], 0.55, -0.5 + 0.1 * k);
    for (double m : {79.0, 83.0, 86.0, 91.0}) Play(w, Inst::Vibes, 0.65, 0.9, m, 0.55, (m - 85) / 12);
    for (double m : {67.0, 71.0, 74.0}) Play(w, Inst::Brass, 0.65, 0.5, m, 0.45);
    Play(w, Inst::Triangle, 0.65, 1.0, 100, 0.4, 0.4);
    return Finish(w, 0.55, 0.35, 0.75, 0.3);
}

// A rocket leaving: a thump of the tube, then a thin whistle climbing as it rises.
Wave FireworkLaunch() {
    Wave w(1.2);
    Play(w, Inst::Taiko, 0.0, 0.12, 52, 0.35, 0.0, 501);
    Whoosh(w, 0.0, 0.8, 900, 3800, 2.5, 0.35, 0.0, 0.0, 502);
    Glide(w, 0.05, 0.8, 1200, 2600, 0.16, 0.0, 25.0, 0.3);
    return Finish(w, 0.5, 0.25, 0.55, 0.1);
}

// A burst of the given size (0 small, 1 medium, 2 large): the bang, its rumble and the crackle of
// the sparks as they fall, longer and deeper for the bigger shells.
Wave FireworkBurst(int size) {
    const double scale = 1.0 + 0.6 * size;
    Wave w(1.0 + 0.8 * size);
    Noise noise(700 + static_cast<uint32_t>(size));
    Play(w, Inst::Taiko, 0.0, 0.25 * scale, 44 - 5 * size, 0.6 + 0.15 * size, 0.0, 710 + static_cast<uint32_t>(size));
    Whoosh(w, 0.0, 0.35 * scale, 2400, 180, 0.7, 0.9, 0.0, 0.0, 720 + static_cast<uint32_t>(size));
    const int sparks = 18 + 22 * size;
    for (int k = 0; k < sparks; ++k) {
        const double at = 0.08 + 0.8 * scale * std::pow(noise.Uniform(0, 1), 1.5);
        Play(w, Inst::HiHat, at, 0.01, 60 + 8 * noise.Uniform(0, 1), 0.3 * noise.Uniform(0.3, 1.0),
             0.6 * noise.Next(), 730 + static_cast<uint32_t>(k + 100 * size));
    }
    return Finish(w, 0.7 + 0.2 * size, 0.35, 0.5 + 0.15 * size, 0.2);
}

// A present opening: a paper rustle, a pop of the lid and a sparkling run up.
Wave GiftOpen() {
    Wave w(1.4);
    Whoosh(w, 0.0, 0.25, 1500, 5000, 1.5, 0.3, -0.3, 0.3, 801);
    Glide(w, 0.12, 0.12, 500, 1200, 0.6, 0.0, 0.0, 0.08);
    const double run[] = {76, 79, 83, 86, 88, 91};
    for (int k = 0; k < 6; ++k) Play(w, Inst::Celesta, 0.16 + 0.06 * k, 0.5, run[k], 0.5, -0.4 + 0.16 * k);
    Play(w, Inst::Glockenspiel, 0.5, 0.8, 95, 0.45, 0.2);
    Play(w, Inst::Triangle, 0.5, 0.8, 100, 0.3, 0.3);
    return Finish(w, 0.5, 0.3, 0.55, 0.15);
}

}  // namespace effects
