#include "platform/SpriteLoader.h"

#include <pugixml.hpp>

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <sstream>
#include <tuple>

#include "platform/Debug.h"
#include "platform/Resources.h"

namespace {

bool IsWellFormedSvg(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    pugi::xml_node svg = doc.child("svg");
    if (!svg) return false;
    return svg.attribute("viewBox") || (svg.attribute("width") && svg.attribute("height"));
}

}  // namespace

namespace {

using Key = std::tuple<std::string, int, int>;

std::map<Key, SpritePtr>& Cache() {
    static std::map<Key, SpritePtr> cache;
    return cache;
}

SpritePtr Empty(std::string_view path) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    return s;
}

// The value of attribute `name` in the text, or "".
std::string Attribute(const std::string& svg, const std::string& name) {
    size_t at = svg.find(name + "=\"");
    if (at == std::string::npos) return {};
    size_t from = at + name.size() + 2, to = svg.find('"', from);
    return to == std::string::npos ? std::string() : svg.substr(from, to - from);
}

// data-slice="l b r t" in the drawing's units, scaled by the drawing's width to raster pixels.
Vector4 SliceBorder(const std::string& svg, int rasterWidth) {
    std::string slice = Attribute(svg, "data-slice");
    if (slice.empty()) return {0, 0, 0, 0};
    std::istringstream in(slice);
    Vector4 b{0, 0, 0, 0};
    in >> b.x >> b.y >> b.z >> b.w;
    float units = 0;
    std::istringstream vb(Attribute(svg, "viewBox"));
    float x = 0, y = 0;
    vb >> x >> y >> units;
    if (units > 0 && rasterWidth > 0) b *= static_cast<float>(rasterWidth) / units;
    return b;
}

}  // namespace

SpritePtr SpriteLoader::FromSurface(SDL_Surface* surface, std::string_view name) {
    if (!surface) return Empty(name);
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != surface) SDL_FreeSurface(surface);
    if (!rgba) return Empty(name);
    auto s = std::make_shared<Sprite>();
    s->path = name;
    s->width = rgba->w;
    s->height = rgba->h;
    s->surface = std::shared_ptr<SDL_Surface>(rgba, SDL_FreeSurface);
    return s;
}

SpritePtr SpriteLoader::Load(std::string_view path, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    Key key{std::string(path), width, height};
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    SpritePtr sprite;
    auto file = Resources::FindFile(path, {".svg", ".png", ""});
    if (!file) {
        Debug::LogError("sprite not found: " + std::string(path));
        sprite = Empty(path);
    } else if (file->extension() == ".svg") {
        auto text = Resources::ReadFile(*file);
        SDL_Surface* surface = nullptr;
        if (text && !IsWellFormedSvg(*text)) {
            // SDL_image leaks its parse when the picture has no size; refuse such files here.
            Debug::LogError("cannot read the picture " + file->string() + ": not a well-formed SVG with a size");
        } else if (text) {
            SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
            surface = IMG_LoadSizedSVG_RW(rw, width, height);
            SDL_RWclose(rw);
            if (!surface) Debug::LogError("cannot read the picture " + file->string() + ": " + IMG_GetError());
        }
        sprite = FromSurface(surface, path);
        sprite->vector = true;
        if (text && !sprite->empty()) sprite->border = SliceBorder(*text, sprite->width);
    } else {
        // Read it ourselves: SDL_image's file path leaks its stream when a PNG is damaged.
        auto bytes = Resources::ReadFile(*file);
        SDL_Surface* surface = nullptr;
        if (bytes) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            surface = IMG_Load_RW(rw, 0);
            SDL_RWclose(rw);
        }
        if (!surface) Debug::LogError("cannot read the picture " + file->string() + ": " + IMG_GetError());
        sprite = FromSurface(surface, path);
    }
    cache[key] = sprite;
    return sprite;
}

void SpriteLoader::ClearCache() {
    Cache().clear();
}
