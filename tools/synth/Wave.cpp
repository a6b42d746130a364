#include "Wave.h"

#include <cmath>
#include <deque>
#include <fstream>

#include "Biquad.h"
#include "OnePole.h"
#include "Reverb.h"

Wave::Wave(double seconds) {
    Resize(static_cast<size_t>(std::max(0.0, seconds) * dsp::kRate));
}

void Wave::Resize(size_t samples) {
    _left.resize(samples, 0.0f);
    _right.resize(samples, 0.0f);
}

void Wave::Add(size_t index, double value, double pan) {
    if (index >= _left.size()) return;
    if (pan != _pan) {
        // Constant power: a centred sound is as loud as one at either side.
        const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * dsp::kPi;
        _pan = pan;
        _panLeft = std::cos(angle) * std::sqrt(2.0);
        _panRight = std::sin(angle) * std::sqrt(2.0);
    }
    _left[index] += static_cast<float>(value * _panLeft);
    _right[index] += static_cast<float>(value * _panRight);
}

void Wave::AddStereo(size_t index, double left, double right) {
    if (index >= _left.size()) return;
    _left[index] += static_cast<float>(left);
    _right[index] += static_cast<float>(right);
}

void Wave::Mix(const Wave& other, double gain, size_t offset) {
    if (other.Size() + offset > Size()) Resize(other.Size() + offset);
    for (size_t i = 0; i < other.Size(); ++i) {
        _left[i + offset] += static_cast<float>(other._left[i] * gain);
        _right[i + offset] += static_cast<float>(other._right[i] * gain);
    }
}

void Wave::ApplyReverb(double roomSize, double damping, double wet) {
    dsp::Reverb reverb(roomSize, damping);
    for (size_t i = 0; i < _left.size(); ++i) {
        double l, r;
        reverb.Process(_left[i], _right[i], l, r);
        _left[i] += static_cast<float>(l * wet);
        _right[i] += static_cast<float>(r * wet);
    }
}

void Wave::FoldLoop(size_t samples) {
    if (samples == 0 || samples >= _left.size()) {
        Resize(samples);
        return;
    }
    for (size_t i = samples; i < _left.size(); ++i) {
        _left[(i - samples) % samples] += _left[i];
        _right[(i - samples) % samples] += _right[i];
    }
    Resize(samples);
}

void Wave::FadeOutTail(double seconds) {
    const size_t n = std::min(_left.size(), static_cast<size_t>(seconds * dsp::kRate));
    for (size_t k = 0; k < n; ++k) {
        const size_t i = _left.size() - 1 - k;
        const double g = std::sin(0.5 * dsp::kPi * static_cast<double>(k) / static_cast<double>(n));
        _left[i] *= static_cast<float>(g);
        _right[i] *= static_cast<float>(g);
    }
}

void Wave::TrimSilence(double threshold) {
    const double peak = Peak();
    size_t end = _left.size();
    while (end > 0 && std::fabs(_left[end - 1]) <= threshold * peak &&
           std::fabs(_right[end - 1]) <= threshold * peak)
        --end;
    Resize(end + static_cast<size_t>(0.01 * dsp::kRate));
}

void Wave::RemoveDc() {
    dsp::OnePole l, r;
    l.SetCutoff(15.0);
    r.SetCutoff(15.0);
    for (size_t i = 0; i < _left.size(); ++i) {
        _left[i] = static_cast<float>(l.HighPass(_left[i]));
        _right[i] = static_cast<float>(r.HighPass(_right[i]));
    }
}

void Wave::Soften(double hz) {
    dsp::Biquad l, r;
    l.Set(dsp::Biquad::Kind::LowPass, hz, 0.6);
    r.Set(dsp::Biquad::Kind::LowPass, hz, 0.6);
    for (size_t i = 0; i < _left.size(); ++i) {
        _left[i] = static_cast<float>(l.Process(_left[i]));
        _right[i] = static_cast<float>(r.Process(_right[i]));
    }
}

void Wave::Normalize(double peak) {
    const double current = Peak();
    if (current <= 0.0) return;
    const double gain = peak / current;
    for (size_t i = 0; i < _left.size(); ++i) {
        _left[i] = static_cast<float>(_left[i] * gain);
        _right[i] = static_cast<float>(_right[i] * gain);
    }
}

void Wave::Level(double rms, double ceiling, size_t measureSamples) {
    const size_t n = _left.size();
    if (n == 0) return;
    const size_t measured = measureSamples == 0 ? n : std::min(n, measureSamples);
    double sum = 0.0;
    for (size_t i = 0; i < measured; ++i) sum += double(_left[i]) * _left[i] + double(_right[i]) * _right[i];
    const double current = std::sqrt(sum / (2.0 * static_cast<double>(measured)));
    if (current <= 0.0) return;
    const double gain = rms / current;

    // need[i]: the gain that keeps sample i under the ceiling.
    std::vector<float> need(n);
    for (size_t i = 0; i < n; ++i) {
        const double a = std::max(std::fabs(_left[i]), std::fabs(_right[i])) * gain;
        need[i] = static_cast<float>(a > ceiling ? ceiling / a : 1.0);
    }
    // Minimum over a window either side, so the gain is already down when a peak arrives.
    const size_t w = static_cast<size_t>(0.003 * dsp::kRate);
    std::vector<float> low(n);
    std::deque<size_t> window;
    for (size_t i = 0; i < n + w; ++i) {
        if (i < n) {
            while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
            window.push_back(i);
        }
        if (i >= w) {
            const size_t at = i - w;
            while (window.front() + 2 * w < at + w) window.pop_front();  // keep [at - w, at + w]
            low[at] = need[window.front()];
        }
    }
    // Slow recovery after a dip, then a moving average to round the corners.
    const double release = 1.0 / (0.08 * dsp::kRate);
    for (size_t i = 1; i < n; ++i)
        low[i] = std::min(low[i], static_cast<float>(low[i - 1] + (1.0 - low[i - 1]) * release));
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + low[i];
    for (size_t i = 0; i < n; ++i) {
        const size_t a = i >= w ? i - w : 0, b = std::min(n, i + w + 1);
        const double g = gain * (prefix[b] - prefix[a]) / static_cast<double>(b - a);
        _left[i] = static_cast<float>(_left[i] * g);
        _right[i] = static_cast<float>(_right[i] * g);
    }
}

double Wave::Peak() const {
    double peak = 0.0;
    for (size_t i = 0; i < _left.size(); ++i)
        peak = std::max({peak, double(std::fabs(_left[i])), double(std::fabs(_right[i]))});
    return peak;
}

double Wave::Rms() const {
    if (_left.empty()) return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < _left.size(); ++i)
        sum += double(_left[i]) * _left[i] + double(_right[i]) * _right[i];
    return std::sqrt(sum / (2.0 * static_cast<double>(_left.size())));
}

bool Wave::WriteWav(const std::filesystem::path& file) const {
    std::vector<int16_t> pcm(_left.size() * 2);
    for (size_t i = 0; i < _left.size(); ++i) {
        pcm[2 * i] = static_cast<int16_t>(std::lround(std::clamp(double(_left[i]), -1.0, 1.0) * 32767.0));
        pcm[2 * i + 1] =
            static_cast<int16_t>(std::lround(std::clamp(double(_right[i]), -1.0, 1.0) * 32767.0));
    }
    std::filesystem::create_directories(file.parent_path());
    const auto tmp = file.string() + ".tmp";
    std::ofstream out(tmp, std::ios::binary);
    auto u32 = [&](uint32_t v) {
        out.put(char(v & 255)).put(char((v >> 8) & 255)).put(char((v >> 16) & 255)).put(char(v >> 24));
    };
    auto u16 = [&](uint16_t v) { out.put(char(v & 255)).put(char(v >> 8)); };
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(dsp::kRate);
    u32(dsp::kRate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
    out.close();
    if (!out) return false;
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}
