#include "Score.h"

#include <cctype>
#include <cmath>
#include <string>

double Mode::Midi(int degree, int alter) const {
    const int count = static_cast<int>(steps.size());
    int octave = degree >= 0 ? degree / count : -((-degree + count - 1) / count);
    const int index = degree - octave * count;
    return tonic + 12 * octave + steps[static_cast<size_t>(index)] + alter;
}

Score::Score(double bpm, int beatsPerBar, Mode mode)
    : _bpm(bpm), _beatsPerBar(beatsPerBar), _mode(std::move(mode)) {}

double Score::Jitter(double amount) {
    return amount * _humanise.Next();
}

void Score::Add(Note note) {
    note.seed = static_cast<uint32_t>(_notes.size() * 2654435761u + 17);
    _notes.push_back(note);
}

double Score::Melody(std::string_view text, double startBar, Inst inst, int octave, double velocity,
                     double pan, double legato) {
    double beat = 0.0;
    double previous = -1.0;
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '|')) ++i;
    };
    skipSpace();
    while (i < text.size()) {
        bool slide = false, rest = false;
        int alter = 0, degree = 0, shift = 0;
        if (text[i] == '~') {
            slide = true;
            ++i;
        }
        if (text[i] == 'r') {
            rest = true;
            ++i;
        }
        while (i < text.size() && (text[i] == 'b' || text[i] == '#')) {
            alter += text[i] == 'b' ? -1 : 1;
            ++i;
        }
        if (!rest && i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            degree = text[i] - '1';
            ++i;
        }
        while (i < text.size() && (text[i] == '\'' || text[i] == ',')) {
            shift += text[i] == '\'' ? 1 : -1;
            ++i;
        }
        double length = 1.0;
        if (i < text.size()) {
            switch (text[i]) {
                case 'w':
                    length = 4.0;
                    break;
                case 'h':
                    length = 2.0;
                    break;
                case 'q':
                    length = 1.0;
                    break;
                case 'e':
                    length = 0.5;
                    break;
                case 's':
                    length = 0.25;
                    break;
                default:
                    break;
            }
            ++i;
        }
        while (i < text.size() && (text[i] == '.' || text[i] == 't')) {
            length *= text[i] == '.' ? 1.5 : 2.0 / 3.0;
            ++i;
        }
        if (!rest) {
            const double midi = _mode.Midi(degree + 7 * shift, alter) + 12.0 * octave;
            Note n;
            n.inst = inst;
            n.start = (startBar * _beatsPerBar + beat) * BeatSeconds() + 0.004 + Jitter(0.004);
            n.duration = length * BeatSeconds() * legato;
            n.midi = midi;
            n.velocity = std::clamp(
                velocity * (1.0 + Jitter(0.07)) * (std::fmod(beat, _beatsPerBar) == 0 ? 1.08 : 1.0), 0.0,
                1.0);
            n.pan = pan;
            if (slide && previous > 0) {
                n.glideFrom = previous - midi;
                n.glideTime = std::min(0.18, 0.4 * length * BeatSeconds());
            }
            Add(n);
            previous = midi;
        }
        beat += length;
        skipSpace();
    }
    return beat / _beatsPerBar;
}

std::vector<Chord> Score::Progression(std::string_view text, double startBar) const {
    std::vector<Chord> chords;
    double bar = startBar;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '|')) ++i;
        if (i >= text.size()) break;
        size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '|')
            ++end;
        std::string token(text.substr(i, end - i));
        std::vector<std::string> parts;
        size_t from = 0;
        for (size_t comma; (comma = token.find(',', from)) != std::string::npos; from = comma + 1)
            parts.push_back(token.substr(from, comma - from));
        parts.push_back(token.substr(from));
        const double share = 1.0 / static_cast<double>(parts.size());
        for (size_t p = 0; p < parts.size(); ++p) {
            Chord c{bar + share * static_cast<double>(p), share, std::stoi(parts[p]) - 1,
                    parts[p].find(":7") != std::string::npos};
            chords.push_back(c);
        }
        bar += 1.0;
        i = end;
    }
    return chords;
}

std::vector<double> Score::Voicing(const Chord& chord, double lowest) const {
    std::vector<double> tones;
    for (int k = 0; k < (chord.seventh ? 4 : 3); ++k) {
        double midi = _mode.Midi(chord.degree + 2 * k);
        while (midi < lowest) midi += 12;
        while (midi >= lowest + 12) midi -= 12;
        tones.push_back(midi);
    }
    std::sort(tones.begin(), tones.end());
    return tones;
}

void Score::Pad(const std::vector<Chord>& chords, Inst inst, double lowest, double velocity, double pan) {
    for (const auto& chord : chords) {
        auto tones = Voicing(chord, lowest);
        for (size_t k = 0; k < tones.size(); ++k) {
            Note n;
            n.inst = inst;
            n.start = chord.bar * BarSeconds() + 0.01 * static_cast<double>(k);
            n.duration = chord.length * BarSeconds() * 0.98;
            n.midi = tones[k];
            n.velocity = velocity;
            n.pan = pan + 0.3 * (static_cast<double>(k) - 1.0) / 2.0;
            Add(n);
        }
    }
}

void Score::Arpeggio(const std::vector<Chord>& chords, Inst inst, double lowest,
                     const std::vector<int>& order, double step, double velocity, double pan, double ring) {
    for (const auto& chord : chords) {
        auto tones = Voicing(chord, lowest);
        const int count = static_cast<int>(std::round(chord.length * _beatsPerBar / step));
        for (int s = 0; s < count; ++s) {
            const int pick = order[static_cast<size_t>(s) % order.size()];
            const int size = static_cast<int>(tones.size());
            Note n;
            n.inst = inst;
            n.start = chord.bar * BarSeconds() + s * step * BeatSeconds() + 0.003 + Jitter(0.003);
            n.duration = step * BeatSeconds() * ring;
            n.midi = tones[static_cast<size_t>(pick % size)] + 12.0 * (pick / size);
            n.velocity = velocity * (s % 2 == 0 ? 1.0 : 0.82) * (1.0 + Jitter(0.06));
            n.pan = pan;
            Add(n);
        }
    }
}

void Score::Strum(const std::vector<Chord>& chords, Inst inst, double lowest,
                  const std::vector<double>& beats, double velocity, double pan, double length) {
    for (const auto& chord : chords) {
        auto tones = Voicing(chord, lowest);
        for (double beat : beats) {
            if (beat >= chord.length * _beatsPerBar - 1e-6) continue;
            for (size_t k = 0; k < tones.size(); ++k) {
                Note n;
                n.inst = inst;
                n.start =
                    chord.bar * BarSeconds() + beat * BeatSeconds() + 0.012 * static_cast<double>(k) + 0.004;
                n.duration = length * BeatSeconds();
                n.midi = tones[k];
                n.velocity = velocity * (1.0 - 0.08 * static_cast<double>(k)) * (1.0 + Jitter(0.05));
                n.pan = pan;
                Add(n);
            }
        }
    }
}

void Score::Bass(const std::vector<Chord>& chords, Inst inst, double rootMidi,
                 const std::vector<std::pair<double, int>>& pattern, double velocity, double length) {
    for (const auto& chord : chords) {
        double root = _mode.Midi(chord.degree);
        while (root < rootMidi) root += 12;
        while (root >= rootMidi + 12) root -= 12;
        const double fifth = _mode.Midi(chord.degree + 4) - _mode.Midi(chord.degree);
        const double third = _mode.Midi(chord.degree + 2) - _mode.Midi(chord.degree);
        for (const auto& [beat, tone] : pattern) {
            if (beat >= chord.length * _beatsPerBar - 1e-6) continue;
            Note n;
            n.inst = inst;
            n.start = chord.bar * BarSeconds() + beat * BeatSeconds() + 0.002;
            n.duration = length * BeatSeconds();
            n.midi = root + (tone == 1    ? fifth
                             : tone == 2  ? 12
                             : tone == 3  ? third
                             : tone == -1 ? fifth - 12
                                          : 0);
            n.velocity = velocity * (beat == 0 ? 1.0 : 0.85);
            Add(n);
        }
    }
}

void Score::Drum(std::string_view pattern, int steps, double startBar, double bars, Inst inst,
                 double velocity, double pan, double midi) {
    const double stepSeconds = BarSeconds() / steps;
    const int total = static_cast<int>(std::round(bars * steps));
    for (int s = 0; s < total; ++s) {
        const char c = pattern[static_cast<size_t>(s) % pattern.size()];
        if (c != 'x' && c != 'o') continue;
        Note n;
        n.inst = inst;
        n.start = startBar * BarSeconds() + s * stepSeconds + 0.003 + Jitter(0.003);
        n.duration = stepSeconds;
        n.midi = midi;
        n.velocity = velocity * (c == 'x' ? 1.0 : 0.55) * (1.0 + Jitter(0.08));
        n.pan = pan;
        Add(n);
    }
}

Wave Score::RenderLoop(double bars, double room, double damping, double wet) {
    constexpr double kLoudness = 0.1;  // -20 dBFS RMS
    constexpr double kCeiling = 0.7;   // -3 dBFS
    const double seconds = bars * BarSeconds();
    Wave wave(seconds + 8.0);
    for (const auto& n : _notes) RenderNote(wave, n);
    wave.RemoveDc();
    wave.Soften(10000.0);
    wave.ApplyReverb(room, damping, wet);
    const auto loop = static_cast<size_t>(std::llround(seconds * dsp::kRate));
    // Levelled before folding: the loop then repeats the levelled sound exactly, seam included.
    wave.Level(kLoudness, kCeiling, loop);
    wave.FoldLoop(loop);
    if (wave.Peak() > kCeiling) wave.Normalize(kCeiling);  // the folded tail can add a little
    return wave;
}
