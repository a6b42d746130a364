#pragma once
// A picture loaded from a PNG or an SVG resource (rasterised at the size asked), or made at run
// time (a captured photo). Shared by every Image that shows it; freed when the last one lets go.
// A sprite whose surface is null (a resource that failed to load) draws nothing.

#include <memory>
#include <string>

#include "platform/Math.h"

struct SDL_Surface;
struct PendingRaster;

struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    // RGBA pixels; owned. Null for a sprite that failed to load, for a drawing not yet
    // rasterised, or for a picture whose pixels went to a texture (see Pixels).
    std::shared_ptr<SDL_Surface> surface;
    // A drawing whose pixels are made when first asked for; its size is known already.
    std::shared_ptr<PendingRaster> pending;
    // How the pixels of a sprite read from a file are made again once dropped; null for a sprite
    // made at run time, whose pixels are all there is.
    std::shared_ptr<PendingRaster> source;
    // Bumped when the pixels change, so a renderer can refresh a cached texture.
    int version = 0;
    // Nine-slice border in sprite pixels (left, bottom, right, top) for sliced images that give
    // none of their own; an SVG declares it with data-slice="l b r t" on its root element.
    Vector4 border{0, 0, 0, 0};
    // Rasterised from a vector file: the renderer may ask for a sharper copy on large screens.
    bool vector = false;

    bool empty() const { return !surface && !pending; }
    // The pixels, rasterising a pending drawing (or reading a dropped picture again) now; null for
    // an empty sprite.
    SDL_Surface* Pixels();
    // Frees the pixels of a sprite read from a file (a texture holds them now); the next Pixels()
    // makes the same pixels again. False, pixels kept, for a sprite made at run time.
    bool DropPixels();
};

using SpritePtr = std::shared_ptr<Sprite>;
