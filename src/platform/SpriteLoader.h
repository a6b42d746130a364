#pragma once
// Loads sprites by resource path ("Sprites/UI/Popup" finds Sprites/UI/Popup.svg or .png under the
// resource roots). SVGs are rasterised at the size asked (0 for a side keeps the aspect; both 0
// is the drawing's own size) when first drawn, not when loaded: screens load far more pictures
// than they show. Rasterised drawings are kept in a disk cache keyed by the file's content and
// the size. PNGs keep their pixels and the renderer scales them. Loaded sprites are kept per
// (path, size) until ClearCache. A missing or broken file logs one line and yields an empty
// sprite that draws nothing.

#include <filesystem>
#include <string_view>

#include "platform/Sprite.h"

struct SDL_Surface;

class SpriteLoader {
  public:
    static SpritePtr Load(std::string_view path, int width = 0, int height = 0);
    // A sprite owning `surface` (any format; converted to RGBA). Null surface: an empty sprite.
    static SpritePtr FromSurface(SDL_Surface* surface, std::string_view name);
    static void ClearCache();
    // Drops the sprites no one but the cache holds (a scene gone, copies sized for an old screen):
    // their pixels leave the heap; a later Load makes them anew.
    static void ReleaseUnused();
    // Where rasterised drawings are kept between runs; empty (the default) keeps none.
    static void SetDiskCacheFolder(std::filesystem::path folder);
};

// Shorthand the screens use.
inline SpritePtr LoadSprite(std::string_view path, int width = 0, int height = 0) {
    return SpriteLoader::Load(path, width, height);
}
