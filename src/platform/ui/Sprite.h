#pragma once
// A picture loaded from a PNG or an SVG resource (rasterised at the size asked), or made at run
// time (a captured photo). Shared by every Image that shows it; freed when the last one lets go.

#include <memory>
#include <string>

struct SDL_Surface;

struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    // RGBA pixels; owned. Null for a sprite that failed to load.
    std::shared_ptr<SDL_Surface> surface;
    // Bumped when the pixels change, so a renderer can refresh a cached texture.
    int version = 0;
};

using SpritePtr = std::shared_ptr<Sprite>;
