#include "collection/BuildingPictureList.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "board/BuildingSpriteList.h"
#include "data/Constants.h"
#include "platform/Debug.h"
#include "platform/SpriteLoader.h"

namespace {

constexpr int kMargin = 6;

std::array<std::vector<SpritePtr>, Constants::COUNTRY_COUNT>& Cache() {
    static std::array<std::vector<SpritePtr>, Constants::COUNTRY_COUNT> cache;
    return cache;
}

}  // namespace

SpritePtr BuildingPictureList::Trim(const SpritePtr& picture, int margin) {
    if (!picture || picture->empty()) return std::make_shared<Sprite>();
    SDL_Surface* source = picture->Pixels();
    if (!source || source->format->format != SDL_PIXELFORMAT_RGBA32) return picture;
    int left = source->w, right = -1, top = source->h, bottom = -1;
    const auto* pixels = static_cast<const std::uint8_t*>(source->pixels);
    for (int y = 0; y < source->h; ++y) {
        for (int x = 0; x < source->w; ++x) {
            if (pixels[y * source->pitch + x * 4 + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return picture;  // nothing drawn: keep it as it is
    left = std::max(0, left - margin);
    top = std::max(0, top - margin);
    right = std::min(source->w - 1, right + margin);
    bottom = std::min(source->h - 1, bottom + margin);
    const int w = right - left + 1, h = bottom - top + 1;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        Debug::LogError(std::string("BuildingPictureList: no surface for ") + picture->path + ": " + SDL_GetError());
        return picture;
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels + (top + y) * source->pitch + left * 4, w * 4,
                    static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
    return SpriteLoader::FromSurface(out, picture->path);
}

const std::vector<SpritePtr>& BuildingPictureList::Get(int countrySlot) {
    static const std::vector<SpritePtr> none;
    if (countrySlot < 0 || countrySlot >= Constants::COUNTRY_COUNT) return none;
    auto& list = Cache()[static_cast<size_t>(countrySlot)];
    if (list.empty()) {
        for (const SpritePtr& picture : BuildingSpriteList::Get(countrySlot)) list.push_back(Trim(picture, kMargin));
    }
    return list;
}

SpritePtr BuildingPictureList::Picture(int countrySlot, int buildingIndex) {
    const auto& list = Get(countrySlot);
    if (buildingIndex < 0 || static_cast<size_t>(buildingIndex) >= list.size()) return std::make_shared<Sprite>();
    return list[static_cast<size_t>(buildingIndex)];
}

float BuildingPictureList::WorldHeight(const SpritePtr& picture) {
    return picture ? static_cast<float>(picture->height) / 100.0f : 0.0f;
}

void BuildingPictureList::ClearCache() {
    for (auto& list : Cache()) list.clear();
}
