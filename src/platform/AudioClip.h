#pragma once
// A sound loaded from a WAV resource ("Sounds/New_Sound/UI_BUTTON_TOUCH" finds
// Sounds/New_Sound/UI_BUTTON_TOUCH.wav). Loading reads only the header, so the length is known at
// once; the samples are read on the first play, which keeps the thirteen registered music pieces
// off the heap until one of them is heard, and a long piece's samples (over 1 MiB as held, 16-bit) are freed again
// once nothing plays it (the next play reads them anew); from a decoder that reads piece by piece
// (the browser's Ogg Vorbis) a long piece holds only a window of them. Clips are shared: the same path yields
// the same clip while anyone holds it. A clip lives as long as the last source or caller that
// holds it.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class AudioClip {
  public:
    // The clip at a resource path, or null (with one log line) when it is missing or not a WAV
    // this reader understands (PCM 8/16/24/32 bit or 32-bit float, one or more channels).
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // A clip from a WAV file on disk; null with one log line when unreadable.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string name);

    // A compressed format a build adds beside WAV (a browser's download carries Ogg Vorbis): its
    // file extension, a reader of the rate, channels and length in frames that decodes nothing,
    // and the decoder of the whole file to interleaved 16-bit samples, run on the first play.
    // A decoder that can also read a file piece by piece (open, read on from where it stands,
    // seek to a frame, close) has its long clips decoded as they play, a window at a time.
    struct Decoder {
        std::string_view extension;
        bool (*readInfo)(const std::filesystem::path& file, int& frequency, int& channels, int64_t& frames,
                         std::string& error);
        bool (*decode)(const std::filesystem::path& file, int channels, int64_t frames,
                       std::vector<int16_t>& samples, std::string& error);
        void* (*open)(const std::filesystem::path& file, std::string& error) = nullptr;
        // Frames read into `out` (`channels` samples each); fewer at the end of the stream.
        int64_t (*read)(void* reader, int channels, int16_t* out, int64_t frames) = nullptr;
        bool (*seek)(void* reader, int64_t frame) = nullptr;
        void (*close)(void* reader) = nullptr;
    };
    // Frames a streamed clip holds decoded at a time: ~0.2 s, so that the decoding a play asks for
    // comes in small steps (the browser mixes on its main thread).
    static constexpr int64_t kWindowFrames = 8192;
    // Registered by the backend that brings the format, before any sound loads.
    static void UseDecoder(Decoder decoder);
    static void ForgetDecoder();
    // A clip made in memory (tests, generated tones). Samples are interleaved, one or two channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<int16_t> samples);

    const std::string& Name() const { return _name; }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    int64_t Frames() const { return _frames; }
    // Seconds at pitch 1.
    double Length() const { return _frequency > 0 ? static_cast<double>(_frames) / _frequency : 0.0; }

    // Reads the samples if not yet read; false (with one log line) when the file went bad since.
    // Called on the game thread before a clip is handed to the mixer.
    bool EnsureLoaded() const;
    bool IsLoaded() const { return _loaded.load(std::memory_order_acquire); }
    // Frees the samples of every loaded long clip read from a file for which `playing` is false.
    // Game thread, with the mixer's lock held (the audio thread reads samples only under it).
    template <class Playing>
    static void UnloadIdle(const Playing& playing) {
        ForEachLong([&](const AudioClip& clip) {
            if (clip.IsLoaded() && !playing(clip)) clip.Unload();
        });
    }
    // Interleaved, Channels() per frame (1 or 2: extra channels are dropped at load). Empty until
    // loaded; only the decoded window of a streamed clip.
    const std::vector<int16_t>& Samples() const { return _samples; }
    bool IsStreamed() const { return _streamed; }
    // The Channels() samples of a frame (0 <= frame < Frames()) of a loaded clip; a streamed clip
    // decodes the window that holds it. Audio thread, with the mixer's lock held. The pointer
    // lasts until the next call.
    const int16_t* FrameAt(int64_t frame) const {
        if (!_streamed) return _samples.data() + frame * _channels;
        if (frame < _windowStart || frame >= _windowStart + _windowFrames) {
            if (frame == 0) return _firstFrame.data();  // a loop's seam, seen from its end
            Slide(frame);
        }
        return _samples.data() + (frame - _windowStart) * _channels;
    }

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

  private:
    struct Format {
        int tag = 0;  // 1 PCM, 3 float, kDecodedTag the added format
        int channels = 0;
        int frequency = 0;
        int bitsPerSample = 0;
        int64_t dataOffset = 0;
        int64_t dataBytes = 0;
    };

    static constexpr int kDecodedTag = -1;

    AudioClip() = default;
    static bool ReadHeader(std::istream& in, Format& format, std::string& error);
    // Each live long clip of the shared cache.
    static void ForEachLong(const std::function<void(const AudioClip&)>& visit);
    void Unload() const;
    // Moves a streamed clip's window to hold `frame`.
    void Slide(int64_t frame) const;
    // Replaces the samples, keeping the heap's count.
    void SetSamples(std::vector<int16_t> samples) const;
    int64_t SampleBytes() const { return static_cast<int64_t>(_samples.capacity() * sizeof(int16_t)); }

    std::string _name;
    std::filesystem::path _file;
    Format _format;
    int _frequency = 0;
    int _channels = 0;
    int64_t _frames = 0;
    mutable std::vector<int16_t> _samples;
    bool _streamed = false;
    // A streamed clip's reader, the first frame of its window and the frames in it.
    mutable void* _reader = nullptr;
    mutable int64_t _windowStart = 0, _windowFrames = 0, _readerAt = 0;
    mutable std::array<int16_t, 2> _firstFrame{};
    mutable std::atomic<bool> _seekFailed{false};
    mutable std::atomic<bool> _loaded{false};
    mutable std::atomic<bool> _failed{false};
    mutable std::mutex _loadMutex;
};
