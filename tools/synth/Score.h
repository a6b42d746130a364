#pragma once
// A piece of music as it is written: a tempo, a metre and a mode, melodies in scale degrees, a
// chord per bar, accompaniment patterns and drum lines, all turned into notes and rendered into a
// seamless loop. One Score per piece of music; it lives while its piece is being made.

#include <string_view>
#include <vector>

#include "Instruments.h"
#include "Noise.h"
#include "Wave.h"

struct Mode {
    int tonic;               // MIDI note of degree 1
    std::vector<int> steps;  // semitones of degrees 1..7 above the tonic
    // MIDI note of a 0-based degree, any octave, raised or lowered by `alter` semitones.
    double Midi(int degree, int alter = 0) const;
};

namespace modes {
inline const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
inline const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
inline const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
inline const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
inline const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
inline const std::vector<int> kHijaz = {0, 1, 4, 5, 7, 8, 10};
inline const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};
}  // namespace modes

struct Chord {
    double bar;     // start, in bars from the top
    double length;  // in bars
    int degree;     // 0-based root degree
    bool seventh;
};

class Score {
  public:
    Score(double bpm, int beatsPerBar, Mode mode);

    double BeatSeconds() const { return 60.0 / _bpm; }
    double BarSeconds() const { return BeatSeconds() * _beatsPerBar; }
    int BeatsPerBar() const { return _beatsPerBar; }
    const Mode& GetMode() const { return _mode; }

    // Tokens: degree 1..7 with ' (octave up) or , (down) marks and a b or # before it, then a
    // length: w h q e s (whole, half, quarter, eighth, sixteenth), '.' for dotted, 't' for a
    // triplet. "r" rests, "~" before a note slides into it from the note before, "|" is ignored.
    // Returns the number of bars written.
    double Melody(std::string_view text, double startBar, Inst inst, int octave, double velocity, double pan,
                  double legato = 0.92);
    // One token per bar: "1", "5:7" (with a seventh), "4,5" (two chords in the bar).
    std::vector<Chord> Progression(std::string_view text, double startBar) const;

    // Chord tones (triad, plus the seventh when asked) voiced upwards from `lowest`.
    std::vector<double> Voicing(const Chord& chord, double lowest) const;
    // Holds each chord for its length.
    void Pad(const std::vector<Chord>& chords, Inst inst, double lowest, double velocity, double pan = 0.0);
    // Plays chord tones in turn, one every `step` beats; `order` indexes into the voicing
    // (which repeats an octave up past its end).
    void Arpeggio(const std::vector<Chord>& chords, Inst inst, double lowest, const std::vector<int>& order,
                  double step, double velocity, double pan = 0.0, double ring = 1.5);
    // The whole chord on the given beats, strummed over a few milliseconds.
    void Strum(const std::vector<Chord>& chords, Inst inst, double lowest, const std::vector<double>& beats,
               double velocity, double pan = 0.0, double length = 0.5);
    // Bass: (beat, tone) pairs per bar, tone 0 root, 1 fifth, 2 octave, 3 third, -1 fifth below.
    void Bass(const std::vector<Chord>& chords, Inst inst, double rootMidi,
              const std::vector<std::pair<double, int>>& pattern, double velocity, double length = 0.9);
    // A drum line: one character per step, `steps` per bar ('x' accent, 'o' soft, '.' nothing),
    // repeated over `bars` from `startBar`.
    void Drum(std::string_view pattern, int steps, double startBar, double bars, Inst inst, double velocity,
              double pan = 0.0, double midi = 60.0);

    void Add(Note note);

    // Renders `bars` bars as a loop: the last notes and the room ring on into the start. Every piece
    // is brought to the same loudness, its peaks held at -3 dBFS to leave room for effects on top.
    Wave RenderLoop(double bars, double room, double damping, double wet);

  private:
    double Jitter(double amount);

    double _bpm;
    int _beatsPerBar;
    Mode _mode;
    std::vector<Note> _notes;
    dsp::Noise _humanise{7};
};
