#include "platform/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iterator>

#include "platform/Debug.h"
#include "platform/SpriteLoader.h"

Texture2D::Texture2D(int width, int height)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _rgb(static_cast<size_t>(_width) * _height * 3, 0) {}

void Texture2D::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = _rgb.data() + (static_cast<size_t>(_height - 1 - y) * _width + x) * 3;
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

std::array<uint8_t, 3> Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0};
    const uint8_t* p = _rgb.data() + (static_cast<size_t>(_height - 1 - y) * _width + x) * 3;
    return {p[0], p[1], p[2]};
}

bool Texture2D::DeclaredPngSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    // The signature, then the IHDR chunk first: length 13, "IHDR", width and height big-endian.
    static constexpr uint8_t kHead[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (bytes.size() < sizeof kHead + 8 || !std::equal(std::begin(kHead), std::end(kHead), bytes.begin())) return false;
    auto be32 = [&bytes](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
               uint32_t{bytes[at + 3]};
    };
    const uint32_t w = be32(16), h = be32(20);
    // PNG allows up to 2^31 - 1 a side.
    if (w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (bytes.empty()) return fail("empty file");
    int declaredWidth = 0, declaredHeight = 0;
    if (!DeclaredPngSize(bytes, declaredWidth, declaredHeight)) return fail("not a PNG");
    if (declaredWidth <= 0 || declaredHeight <= 0 || declaredWidth > kMaxOutsideSide ||
        declaredHeight > kMaxOutsideSide)
        return fail("its header declares " + std::to_string(declaredWidth) + " x " + std::to_string(declaredHeight) +
                    " pixels, more than " + std::to_string(kMaxOutsideSide) + " a side; it is not decoded");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        return fail("not a PNG");
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return fail(std::string("cannot decode: ") + IMG_GetError());
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return fail(SDL_GetError());
    _width = rgb->w;
    _height = rgb->h;
    _rgb.assign(static_cast<size_t>(_width) * _height * 3, 0);
    for (int y = 0; y < _height; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch,
                    static_cast<size_t>(_width) * 3, _rgb.data() + static_cast<size_t>(y) * _width * 3);
    SDL_FreeSurface(rgb);
    return true;
}

bool Texture2D::EncodeToPNG(const std::filesystem::path& file) const {
    if (_width <= 0 || _height <= 0) {
        Debug::LogError("cannot write an empty picture to " + file.string());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(_rgb.data()), _width, _height,
                                                        24, _width * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        Debug::LogError(std::string("cannot write ") + file.string() + ": " + SDL_GetError());
        return false;
    }
    // Written beside and renamed over, so a failed write never leaves half a photo.
    auto temp = file;
    temp += ".part";
    bool ok = IMG_SavePNG(s, temp.string().c_str()) == 0;
    SDL_FreeSurface(s);
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temp, file, ec);
        ok = !ec;
    }
    if (!ok) {
        Debug::LogError("cannot write " + file.string() +
                        (ec ? ": " + ec.message() : ": " + std::string(SDL_GetError())));
        std::filesystem::remove(temp, ec);
    }
    return ok;
}

SpritePtr Texture2D::ToSprite(const std::string& name) const {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = name;
    sprite->width = _width;
    sprite->height = _height;
    if (_width <= 0 || _height <= 0) return sprite;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return sprite;
    for (int y = 0; y < _height; ++y) {
        auto* dst = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        const uint8_t* src = _rgb.data() + static_cast<size_t>(y) * _width * 3;
        for (int x = 0; x < _width; ++x) {
            dst[x * 4] = src[x * 3];
            dst[x * 4 + 1] = src[x * 3 + 1];
            dst[x * 4 + 2] = src[x * 3 + 2];
            dst[x * 4 + 3] = 255;
        }
    }
    sprite->surface = SpriteLoader::FromSurface(s, name)->surface;
    return sprite;
}
