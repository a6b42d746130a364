#pragma once
// GPU (or software) textures of sprites for one SDL renderer, made on first draw and kept per
// (sprite, version, grey): a sprite whose pixels change gets a fresh texture, a sprite no one holds
// any more loses its texture at the next Purge. Also the few textures the renderer draws itself
// (particle dots and sparks). Lives as long as its renderer.

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/Sprite.h"

class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null for a null or empty sprite.
    SDL_Texture* Get(const SpritePtr& sprite, bool grey);
    // A white round dot with a soft edge, and a four-pointed spark.
    SDL_Texture* SoftDot();
    SDL_Texture* Spark();
    // Plain white, kWhiteSize pixels square: images without a sprite draw with it, so fills and
    // turns work on them too.
    static constexpr int kWhiteSize = 256;
    SDL_Texture* White();
    // True for a texture of this cache whose every pixel is opaque: drawn untinted in alpha, it
    // hides whatever lies under it.
    static bool IsOpaque(SDL_Texture* texture);
    // Frees textures of sprites that are gone.
    void Purge();
    size_t size() const { return _entries.size(); }

  private:
    struct Entry {
        std::weak_ptr<Sprite> sprite;
        int version = -1;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* Make(SDL_Surface* surface, bool grey);
    SDL_Texture* MakeProcedural(int size, bool spark);

    SDL_Renderer* _renderer;
    std::map<std::pair<const Sprite*, bool>, Entry> _entries;
    SDL_Texture* _dot = nullptr;
    SDL_Texture* _spark = nullptr;
    SDL_Texture* _white = nullptr;
};
