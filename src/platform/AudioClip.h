#pragma once
// A sound loaded from a WAV resource ("Sounds/New_Sound/UI_BUTTON_TOUCH" finds
// Sounds/New_Sound/UI_BUTTON_TOUCH.wav). Loading reads only the header, so the length is known at
// once; the samples are read on the first play, which keeps the thirteen registered music pieces
// off the heap until one of them is heard, and a long piece's samples (over 1 MiB as held, 16-bit) are freed again
// once nothing plays it (the next play reads them anew). Clips are shared: the same path yields
// the same clip while anyone holds it. A clip lives as long as the last source or caller that
// holds it.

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
    struct Decoder {
        std::string_view extension;
        bool (*readInfo)(const std::filesystem::path& file, int& frequency, int& channels, int64_t& frames,
                         std::string& error);
        bool (*decode)(const std::filesystem::path& file, int channels, int64_t frames,
                       std::vector<int16_t>& samples, std::string& error);
    };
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
    // Interleaved, Channels() per frame (1 or 2: extra channels are dropped at load). Empty until loaded.
    const std::vector<int16_t>& Samples() const { return _samples; }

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

    std::string _name;
    std::filesystem::path _file;
    Format _format;
    int _frequency = 0;
    int _channels = 0;
    int64_t _frames = 0;
    mutable std::vector<int16_t> _samples;
    mutable std::atomic<bool> _loaded{false};
    mutable std::atomic<bool> _failed{false};
    mutable std::mutex _loadMutex;
};
