// libFuzzer target for SVG art: the input is a drawing on disk loaded and rasterised as the game
// does it (read, checked, sized, drawn), at a free size and a fixed one.

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/SpriteLoader.h"

namespace {
std::filesystem::path g_root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetConsoleEnabled(false);
    g_root = std::filesystem::temp_directory_path() / ("rovaro_fuzz_svg_" + std::to_string(getpid()));
    std::filesystem::create_directories(g_root);
    Resources::SetRoots({g_root});
    // SDL keeps its error text in a buffer made once per thread and grown for a longer text: made
    // here, and large, it is not taken for a leak of an input that fails.
    SDL_SetError("%s", std::string(4096, 'x').c_str());
    SDL_ClearError();
    // One drawing rasterised up front: SDL's once-a-run allocations (pixel formats, the error
    // buffer) are made here rather than inside the first input.
    std::ofstream(g_root / "art.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                                      << R"(<rect width="8" height="8" fill="#fff"/></svg>)";
    for (int size : {0, 5}) {
        if (auto sprite = SpriteLoader::Load("art", size, size)) sprite->Pixels();
    }
    SpriteLoader::ClearCache();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(g_root / "art.svg", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SpriteLoader::ClearCache();
    for (auto [w, h] : {std::pair{0, 0}, std::pair{37, 23}}) {
        if (auto sprite = SpriteLoader::Load("art", w, h)) sprite->Pixels();
    }
    SpriteLoader::ClearCache();
    return 0;
}
