#include "platform/MemoryUse.h"

#include <malloc.h>

#include <array>
#include <atomic>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

namespace {
std::array<std::atomic<int64_t>, static_cast<size_t>(MemoryUse::Part::Count)>& Counts() {
    static std::array<std::atomic<int64_t>, static_cast<size_t>(MemoryUse::Part::Count)> counts{};
    return counts;
}
double Mb(int64_t bytes) { return static_cast<double>(bytes) / 1048576.0; }
}  // namespace

void MemoryUse::Add(Part part, int64_t bytes) { Counts()[static_cast<size_t>(part)] += bytes; }

int64_t MemoryUse::Bytes(Part part) { return Counts()[static_cast<size_t>(part)].load(); }

int64_t MemoryUse::InUse() {
#ifdef __EMSCRIPTEN__
    const struct mallinfo info = mallinfo();
    return static_cast<int64_t>(static_cast<unsigned>(info.uordblks));
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

std::string MemoryUse::Report() {
    char heap[96] = "";
#ifdef __EMSCRIPTEN__
    // The most the allocator ever took from the heap: the heap has to be at least that large.
    std::snprintf(heap, sizeof heap, " (the most taken %.1f MB of the heap's %.1f MB)",
                  Mb(static_cast<int64_t>(static_cast<unsigned>(mallinfo().usmblks))),
                  Mb(static_cast<int64_t>(emscripten_get_heap_size())));
#endif
    char text[256];
    std::snprintf(text, sizeof text, "in use %.1f MB%s: sprite pixels %.1f, sound samples %.1f, fonts %.1f",
                  Mb(InUse()), heap, Mb(Bytes(Part::SpritePixels)), Mb(Bytes(Part::SoundSamples)),
                  Mb(Bytes(Part::Fonts)));
    return text;
}
