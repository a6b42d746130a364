#pragma once
// Loads sprites by resource path ("Sprites/UI/Popup" finds Sprites/UI/Popup.svg or .png under the
// resource roots). SVGs are rasterised at the size asked (0 for a side keeps the aspect; both 0
// is the drawing's own size); PNGs keep their pixels and the renderer scales them. Loaded sprites
// are kept per (path, size) until ClearCache. A missing or broken file logs one line and yields
// an empty sprite that draws nothing.

#include <string_view>

#include "platform/ui/Sprite.h"

struct SDL_Surface;

class SpriteLoader {
  public:
    static SpritePtr Load(std::string_view path, int width = 0, int height = 0);
    // A sprite owning `surface` (any format; converted to RGBA). Null surface: an empty sprite.
    static SpritePtr FromSurface(SDL_Surface* surface, std::string_view name);
    static void ClearCache();
};

// Shorthand the screens use.
inline SpritePtr LoadSprite(std::string_view path, int width = 0, int height = 0) {
    return SpriteLoader::Load(path, width, height);
}
