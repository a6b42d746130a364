#pragma once
// Ogg Vorbis sounds for the browser build, decoded by the stb_vorbis that SDL_mixer carries.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// With ROVARO_OGG_SOUNDS (the page's data carries its sounds as Ogg) AudioClip decodes through
// these, registered at start.
namespace OggSound {
// Rate, channels and length in frames, without decoding.
bool ReadInfo(const std::filesystem::path& file, int& frequency, int& channels, int64_t& frames, std::string& error);
// Interleaved 16-bit samples with `channels` (1 or 2) per frame; exactly `frames` frames.
bool Decode(const std::filesystem::path& file, int channels, int64_t frames, std::vector<int16_t>& samples,
            std::string& error);
// A long piece read as it plays: a reader at the first frame (null, with `error`, when the file is
// not Ogg Vorbis), the frames read on from where it stands (fewer at the end), a move to an exact
// frame, the reader's end.
void* OpenReader(const std::filesystem::path& file, std::string& error);
int64_t Read(void* reader, int channels, int16_t* out, int64_t frames);
bool Seek(void* reader, int64_t frame);
void CloseReader(void* reader);
}  // namespace OggSound
