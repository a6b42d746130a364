#include "platform/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The address marks a texture made from pixels that are all opaque (SDL keeps it with the texture).
char g_opaqueMark;

bool AllOpaque(SDL_Surface* s) {
    const Uint32 alpha = s->format->Amask;
    if (alpha == 0) return true;
    if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                         static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & alpha) != alpha) return false;
        }
    }
    return true;
}

void MarkIfOpaque(SDL_Texture* t, SDL_Surface* s) {
    if (t && AllOpaque(s)) SDL_SetTextureUserData(t, &g_opaqueMark);
}

}  // namespace

bool TextureCache::IsOpaque(SDL_Texture* texture) {
    return texture && SDL_GetTextureUserData(texture) == &g_opaqueMark;
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : _entries) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    if (_dot) SDL_DestroyTexture(_dot);
    if (_spark) SDL_DestroyTexture(_spark);
    if (_white) SDL_DestroyTexture(_white);
}

SDL_Texture* TextureCache::Make(SDL_Surface* surface, bool grey) {
    SDL_Surface* src = surface;
    SDL_Surface* copy = nullptr;
    if (grey) {
        copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (copy) {
            SDL_LockSurface(copy);
            for (int y = 0; y < copy->h; ++y) {
                auto* row = static_cast<Uint8*>(copy->pixels) + static_cast<size_t>(y) * copy->pitch;
                for (int x = 0; x < copy->w; ++x) {
                    Uint8* p = row + x * 4;
                    auto l =
                        static_cast<Uint8>(std::min(255.0f, 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]));
                    p[0] = p[1] = p[2] = l;
                }
            }
            SDL_UnlockSurface(copy);
            src = copy;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, src);
    MarkIfOpaque(t, src);
    if (copy) SDL_FreeSurface(copy);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

SDL_Texture* TextureCache::Get(const SpritePtr& sprite, bool grey) {
    if (!sprite || sprite->empty()) return nullptr;
    auto key = std::make_pair(static_cast<const Sprite*>(sprite.get()), grey);
    auto it = _entries.find(key);
    if (it != _entries.end()) {
        // The same address may belong to a new sprite once the old one died.
        if (it->second.sprite.lock() == sprite && it->second.version == sprite->version)
            return it->second.texture;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        _entries.erase(it);
    }
    if (!sprite->Pixels()) return nullptr;
    Entry e{sprite, sprite->version, Make(sprite->surface.get(), grey)};
    _entries[key] = e;
    // The texture holds the pixels now; a sprite read from a file can read them again if asked.
    if (e.texture) sprite->DropPixels();
    return e.texture;
}

void TextureCache::Purge() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.sprite.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* TextureCache::MakeProcedural(int size, bool spark) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    float c = (static_cast<float>(size) - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) - c) / c, dy = (static_cast<float>(y) - c) / c;
            float a;
            if (spark) {
                // Two crossed thin diamonds and a bright core.
                float cross = std::max(1.0f - (std::fabs(dx) * 7 + std::fabs(dy)),
                                       1.0f - (std::fabs(dy) * 7 + std::fabs(dx)));
                float core = 1.0f - std::sqrt(dx * dx + dy * dy) * 2.2f;
                a = std::clamp(std::max(cross, core), 0.0f, 1.0f);
            } else {
                float d = std::sqrt(dx * dx + dy * dy);
                a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
            }
            Uint8* p = row + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(a * 255.0f + 0.5f);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

SDL_Texture* TextureCache::SoftDot() {
    if (!_dot) _dot = MakeProcedural(64, false);
    return _dot;
}

SDL_Texture* TextureCache::Spark() {
    if (!_spark) _spark = MakeProcedural(64, true);
    return _spark;
}

SDL_Texture* TextureCache::White() {
    if (_white) return _white;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWhiteSize, kWhiteSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    _white = SDL_CreateTextureFromSurface(_renderer, s);
    MarkIfOpaque(_white, s);
    SDL_FreeSurface(s);
    if (_white) SDL_SetTextureBlendMode(_white, SDL_BLENDMODE_BLEND);
    return _white;
}
