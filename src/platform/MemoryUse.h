#pragma once
// What the heap holds, by part, for a log line at each scene load and the page's figures: the
// bytes in use (the allocator's count) and those of the parts that hold the most, counted where
// they are made and freed.

#include <cstdint>
#include <string>

namespace MemoryUse {
enum class Part { SpritePixels, SoundSamples, Fonts, Count };
void Add(Part part, int64_t bytes);
int64_t Bytes(Part part);
// Bytes the allocator has handed out and not had back.
int64_t InUse();
// "in use 41.2 MB: sprite pixels 12.1, sound samples 10.6, fonts 3.1", in the browser with the
// most the allocator ever took and the heap's size.
std::string Report();
}  // namespace MemoryUse
