#include "platform/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>

#include "platform/Debug.h"
#include "platform/MemoryUse.h"
#include "platform/Resources.h"

namespace {

std::optional<AudioClip::Decoder>& AddedDecoder() {
    static std::optional<AudioClip::Decoder> decoder;
    return decoder;
}

uint32_t ReadU32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadU16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// One clip per path: the lobby piece is registered twice (two music indices). Short sounds stay
// loaded for good (a move sound plays every turn and must not open its file again); long pieces
// are kept only while someone holds them, so music not playing leaves the heap.
struct CacheEntry {
    std::weak_ptr<AudioClip> weak;
    std::shared_ptr<AudioClip> kept;
};
constexpr int64_t kKeptBytes = 1 << 20;

std::map<std::string, CacheEntry, std::less<>>& Cache() {
    static std::map<std::string, CacheEntry, std::less<>> cache;
    return cache;
}

int16_t ToInt16(const unsigned char* p, int tag, int bits) {
    if (tag == 3) {
        float f;
        std::memcpy(&f, p, 4);
        if (!(f == f)) f = 0.0f;  // NaN
        f = f > 1.0f ? 1.0f : (f < -1.0f ? -1.0f : f);
        return static_cast<int16_t>(f * 32767.0f);
    }
    switch (bits) {
        case 8:
            return static_cast<int16_t>((int(p[0]) - 128) << 8);
        case 16:
            return static_cast<int16_t>(ReadU16(p));
        case 24:
            return static_cast<int16_t>(ReadU16(p + 1));
        default:
            return static_cast<int16_t>(ReadU16(p + 2));
    }
}

}  // namespace

bool AudioClip::ReadHeader(std::istream& in, Format& format, std::string& error) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    int64_t offset = 12;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        uint32_t size = ReadU32(chunk + 4);
        offset += 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > 4096) {
                error = "bad fmt chunk";
                return false;
            }
            std::vector<unsigned char> body(size);
            if (!in.read(reinterpret_cast<char*>(body.data()), size)) break;
            format.tag = ReadU16(body.data());
            format.channels = ReadU16(body.data() + 2);
            format.frequency = static_cast<int>(ReadU32(body.data() + 4));
            format.bitsPerSample = ReadU16(body.data() + 14);
            if (format.tag == 0xFFFE && size >= 26) format.tag = ReadU16(body.data() + 24);  // extensible
            haveFormat = true;
            if (size & 1) in.ignore(1);
            offset += size + (size & 1);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) break;
            format.dataOffset = offset;
            in.seekg(0, std::ios::end);
            int64_t available = static_cast<int64_t>(in.tellg()) - offset;
            // Writers that stream leave the size at 0 or ~0; take what the file holds.
            format.dataBytes = (size == 0 || size == 0xFFFFFFFFu || size > available) ? available : size;
            bool pcm = format.tag == 1 && (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                           format.bitsPerSample == 24 || format.bitsPerSample == 32);
            bool flt = format.tag == 3 && format.bitsPerSample == 32;
            if (!pcm && !flt) {
                error = "unsupported sample format " + std::to_string(format.tag) + "/" +
                        std::to_string(format.bitsPerSample);
                return false;
            }
            if (format.channels < 1 || format.channels > 16 || format.frequency < 1000 ||
                format.frequency > 384000) {
                error = "bad channel count or rate";
                return false;
            }
            return true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
            offset += size + (size & 1);
        }
    }
    error = "no data chunk";
    return false;
}

void AudioClip::UseDecoder(Decoder decoder) { AddedDecoder() = decoder; }
void AudioClip::ForgetDecoder() { AddedDecoder().reset(); }

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string name) {
    Format format;
    std::string error = "cannot open";
    // A compressed sound (the browser's Ogg Vorbis) is decoded when first played.
    if (const auto& decoder = AddedDecoder(); decoder && file.extension() == decoder->extension) {
        if (!decoder->readInfo(file, format.frequency, format.channels, format.dataBytes, error)) {
            Debug::LogError("cannot read sound " + file.string() + ": " + error);
            return nullptr;
        }
        std::shared_ptr<AudioClip> clip(new AudioClip());
        clip->_name = std::move(name);
        clip->_file = file;
        format.tag = kDecodedTag;
        clip->_format = format;
        clip->_frequency = format.frequency;
        clip->_channels = format.channels >= 2 ? 2 : 1;
        clip->_frames = format.dataBytes;
        clip->_streamed = decoder->open && clip->_frames * clip->_channels * static_cast<int64_t>(sizeof(int16_t)) > kKeptBytes;
        return clip;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in || !ReadHeader(in, format, error)) {
        Debug::LogError("cannot read sound " + file.string() + ": " + error);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_file = file;
    clip->_format = format;
    clip->_frequency = format.frequency;
    clip->_channels = format.channels >= 2 ? 2 : 1;
    clip->_frames = format.dataBytes / (format.channels * (format.bitsPerSample / 8));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    auto it = cache.find(resourcePath);
    if (it != cache.end()) {
        if (it->second.kept) return it->second.kept;
        if (auto clip = it->second.weak.lock()) return clip;
    }
    const auto& decoder = AddedDecoder();
    auto file = decoder ? Resources::FindFile(resourcePath, {".wav", decoder->extension, ""})
                        : Resources::FindFile(resourcePath, {".wav", ""});
    if (!file) {
        Debug::LogError("resource not found: " + std::string(resourcePath));
        return nullptr;
    }
    auto clip = LoadFile(*file, std::string(resourcePath));
    if (clip) {
        auto& entry = cache[std::string(resourcePath)];
        entry.weak = clip;
        // By the samples it holds once read: a compressed file's header tells frames, not bytes.
        if (clip->_frames * clip->_channels * static_cast<int64_t>(sizeof(int16_t)) <= kKeptBytes) entry.kept = clip;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_frequency = frequency > 0 ? frequency : 44100;
    clip->_channels = channels >= 2 ? 2 : 1;
    clip->_frames = static_cast<int64_t>(samples.size()) / clip->_channels;
    samples.resize(static_cast<size_t>(clip->_frames * clip->_channels));
    clip->SetSamples(std::move(samples));
    clip->_loaded.store(true, std::memory_order_release);
    return clip;
}

void AudioClip::ForEachLong(const std::function<void(const AudioClip&)>& visit) {
    for (auto& [path, entry] : Cache()) {
        if (entry.kept) continue;
        if (auto clip = entry.weak.lock()) visit(*clip);
    }
}

void AudioClip::Unload() const {
    std::lock_guard lock(_loadMutex);
    if (_file.empty() || !_loaded.load()) return;
    if (_reader) AddedDecoder()->close(_reader);
    _reader = nullptr;
    _windowStart = _windowFrames = _readerAt = 0;
    SetSamples({});
    _loaded.store(false, std::memory_order_release);
}

bool AudioClip::EnsureLoaded() const {
    if (_loaded.load(std::memory_order_acquire)) return true;
    if (_failed.load()) return false;
    std::lock_guard lock(_loadMutex);
    if (_loaded.load()) return true;
    if (_streamed) {
        std::string error;
        _reader = AddedDecoder()->open(_file, error);
        if (!_reader) {
            Debug::LogError("cannot read sound " + _file.string() + ": " + error);
            _failed.store(true);
            return false;
        }
        _windowStart = _windowFrames = _readerAt = 0;
        SetSamples(std::vector<int16_t>(static_cast<size_t>(std::min(kWindowFrames, _frames) * _channels)));
        Slide(0);
        std::copy_n(_samples.begin(), _channels, _firstFrame.begin());
        _loaded.store(true, std::memory_order_release);
        return true;
    }
    if (_format.tag == kDecodedTag) {
        std::vector<int16_t> samples;
        std::string error;
        if (!AddedDecoder()->decode(_file, _channels, _frames, samples, error)) {
            Debug::LogError("cannot read sound " + _file.string() + ": " + error);
            _failed.store(true);
            return false;
        }
        SetSamples(std::move(samples));
        _loaded.store(true, std::memory_order_release);
        return true;
    }
    std::ifstream in(_file, std::ios::binary);
    const int bytesPerSample = _format.bitsPerSample / 8;
    const int frameBytes = bytesPerSample * _format.channels;
    std::vector<int16_t> samples(static_cast<size_t>(_frames * _channels));
    // Read a block at a time: a music piece's file and its samples are each ~10 MB, and holding
    // both at once doubled the peak as a piece started.
    constexpr int64_t kBlockFrames = 16384;
    std::vector<unsigned char> raw(static_cast<size_t>(std::min(_frames, kBlockFrames) * frameBytes));
    in.seekg(_format.dataOffset);
    for (int64_t first = 0; first < _frames; first += kBlockFrames) {
        const int64_t count = std::min(kBlockFrames, _frames - first);
        const auto bytes = static_cast<std::streamsize>(count * frameBytes);
        if (!in || !in.read(reinterpret_cast<char*>(raw.data()), bytes)) {
            Debug::LogError("cannot read sound " + _file.string() + ": file changed or truncated");
            _failed.store(true);
            return false;
        }
        for (int64_t f = 0; f < count; ++f) {
            const unsigned char* frame = raw.data() + f * frameBytes;
            for (int c = 0; c < _channels; ++c) {
                samples[static_cast<size_t>((first + f) * _channels + c)] =
                    ToInt16(frame + c * bytesPerSample, _format.tag, _format.bitsPerSample);
            }
        }
    }
    SetSamples(std::move(samples));
    _loaded.store(true, std::memory_order_release);
    return true;
}

AudioClip::~AudioClip() {
    if (_reader) AddedDecoder()->close(_reader);
    MemoryUse::Add(MemoryUse::Part::SoundSamples, -SampleBytes());
}

void AudioClip::Slide(int64_t frame) const {
    const Decoder& decoder = *AddedDecoder();
    // The frames just before stay in the window: an interpolation and a pitch under 1 look back.
    constexpr int64_t kBehind = 256;
    const int64_t from = std::max<int64_t>(0, frame - kBehind);
    const int64_t end = _windowStart + _windowFrames;
    int64_t kept = 0;
    if (_windowFrames > 0 && frame >= end && from < end && from >= _windowStart && _readerAt == end) {
        // Playing on: the reader reads on from where it stands.
        kept = end - from;
        std::copy_n(_samples.begin() + (from - _windowStart) * _channels, kept * _channels, _samples.begin());
    } else if (from != _readerAt) {
        if (!decoder.seek(_reader, from)) {
            if (!_seekFailed.exchange(true)) Debug::LogError("cannot seek in sound " + _file.string() + ": it plays silent there");
            _readerAt = -1;
        } else {
            _readerAt = from;
        }
    }
    const int64_t want = std::min(kWindowFrames, _frames - from) - kept;
    int16_t* out = _samples.data() + kept * _channels;
    const int64_t got = _readerAt == from + kept ? std::max<int64_t>(0, decoder.read(_reader, _channels, out, want)) : 0;
    // A stream shorter than its header says keeps its silent tail.
    std::fill(out + got * _channels, out + want * _channels, int16_t{0});
    if (_readerAt >= 0) _readerAt = from + kept + got;
    _windowStart = from;
    _windowFrames = kept + want;
}

void AudioClip::SetSamples(std::vector<int16_t> samples) const {
    MemoryUse::Add(MemoryUse::Part::SoundSamples, static_cast<int64_t>(samples.capacity() * sizeof(int16_t)) - SampleBytes());
    _samples = std::move(samples);
}
