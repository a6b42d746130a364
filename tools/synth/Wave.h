#pragma once
// A stereo recording being built by the synthesiser: notes and effects are added into it at
// sample positions, then it is given a room, folded into a seamless loop when it is music,
// brought to its level and written as a 16-bit WAV. One Wave per output file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Dsp.h"

class Wave {
  public:
    explicit Wave(double seconds = 0.0);

    size_t Size() const { return _left.size(); }
    double Seconds() const { return static_cast<double>(_left.size()) / dsp::kRate; }
    void Resize(size_t samples);

    // Adds a mono sample at `index`, placed between the speakers by `pan` (-1 left .. 1 right).
    void Add(size_t index, double value, double pan = 0.0);
    void AddStereo(size_t index, double left, double right);
    void Mix(const Wave& other, double gain = 1.0, size_t offset = 0);

    // Adds a room to the whole recording: `wet` of reverb over the dry sound.
    void ApplyReverb(double roomSize, double damping, double wet);
    // For a loop of `samples`: what rings on past the end is added back onto the start, which is
    // exactly what a looping player hears there, so the seam is as smooth as the music itself.
    void FoldLoop(size_t samples);
    // Fades the last `seconds` to zero (effects end in silence rather than a cut).
    void FadeOutTail(double seconds);
    void TrimSilence(double threshold = 1e-4);
    void RemoveDc();
    // A gentle low-pass over everything: takes the glassy edge off the highest partials.
    void Soften(double hz);
    // Scales so the highest sample is `peak`; sums that still exceed it are bent gently.
    void Normalize(double peak);

    // Brings the recording to `rms` (over its first `measureSamples`, all when 0), then holds every
    // peak under `ceiling` with a look-ahead limiter: the gain dips smoothly around a peak (a few
    // milliseconds either side) and recovers over ~80 ms, so transients are tamed without distortion.
    void Level(double rms, double ceiling, size_t measureSamples = 0);

    double Peak() const;
    double Rms() const;

    const std::vector<float>& Left() const { return _left; }
    const std::vector<float>& Right() const { return _right; }

    bool WriteWav(const std::filesystem::path& file) const;

  private:
    std::vector<float> _left, _right;
    // Gains of the last pan asked for: a note adds every sample at the same pan.
    double _pan = 2.0, _panLeft = 1.0, _panRight = 1.0;
};
