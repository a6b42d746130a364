#include "platform/web/OggSound.h"

#include <SDL.h>

#include <memory>

#include "platform/AudioClip.h"

// SDL_mixer's stb_vorbis (built with its SDL reader) is linked in already; its entry points.
extern "C" {
struct stb_vorbis;
struct stb_vorbis_alloc;
struct stb_vorbis_info {
    unsigned int sample_rate;
    int channels;
    unsigned int setup_memory_required;
    unsigned int setup_temp_memory_required;
    unsigned int temp_memory_required;
    int max_frame_size;
};
stb_vorbis* stb_vorbis_open_rwops(SDL_RWops* rwops, int close_on_free, int* error, const stb_vorbis_alloc* alloc);
stb_vorbis_info stb_vorbis_get_info(stb_vorbis* f);
unsigned int stb_vorbis_stream_length_in_samples(stb_vorbis* f);
int stb_vorbis_get_samples_short_interleaved(stb_vorbis* f, int channels, short* buffer, int num_shorts);
int stb_vorbis_seek(stb_vorbis* f, unsigned int sample_number);
void stb_vorbis_close(stb_vorbis* f);
}

namespace {

struct Closer {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using Vorbis = std::unique_ptr<stb_vorbis, Closer>;

Vorbis Open(const std::filesystem::path& file, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = "cannot open";
        return nullptr;
    }
    int code = 0;
    Vorbis v(stb_vorbis_open_rwops(rw, 1, &code, nullptr));
    if (!v) {
        SDL_RWclose(rw);
        error = "not an Ogg Vorbis file (stb_vorbis error " + std::to_string(code) + ")";
    }
    return v;
}

}  // namespace

bool OggSound::ReadInfo(const std::filesystem::path& file, int& frequency, int& channels, int64_t& frames,
                        std::string& error) {
    Vorbis v = Open(file, error);
    if (!v) return false;
    stb_vorbis_info info = stb_vorbis_get_info(v.get());
    frequency = static_cast<int>(info.sample_rate);
    channels = info.channels;
    frames = stb_vorbis_stream_length_in_samples(v.get());
    if (frequency <= 0 || channels <= 0) {
        error = "no audio stream";
        return false;
    }
    return true;
}

bool OggSound::Decode(const std::filesystem::path& file, int channels, int64_t frames, std::vector<int16_t>& samples,
                      std::string& error) {
    Vorbis v = Open(file, error);
    if (!v) return false;
    samples.assign(static_cast<size_t>(frames * channels), 0);
    // A stream shorter than its header says keeps its silent tail.
    Read(v.get(), channels, samples.data(), frames);
    return true;
}

void* OggSound::OpenReader(const std::filesystem::path& file, std::string& error) {
    return Open(file, error).release();
}

int64_t OggSound::Read(void* reader, int channels, int16_t* out, int64_t frames) {
    int64_t done = 0;
    while (done < frames) {
        const int want = static_cast<int>(std::min<int64_t>(frames - done, 65536) * channels);
        const int got = stb_vorbis_get_samples_short_interleaved(static_cast<stb_vorbis*>(reader), channels,
                                                                 out + done * channels, want);
        if (got <= 0) break;
        done += got;
    }
    return done;
}

bool OggSound::Seek(void* reader, int64_t frame) {
    return stb_vorbis_seek(static_cast<stb_vorbis*>(reader), static_cast<unsigned>(frame)) != 0;
}

void OggSound::CloseReader(void* reader) { stb_vorbis_close(static_cast<stb_vorbis*>(reader)); }

#ifdef ROVARO_OGG_SOUNDS
namespace {
[[maybe_unused]] const bool kDecoderUsed = (AudioClip::UseDecoder({".ogg", &OggSound::ReadInfo, &OggSound::Decode, &OggSound::OpenReader, &OggSound::Read,
                                                       &OggSound::Seek, &OggSound::CloseReader}),
                                 true);
}  // namespace
#endif
