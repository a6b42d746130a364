#include "board/BuildingSpriteList.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "art/Buildings.h"
#include "data/Constants.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderTexture.h"
#include "platform/SpriteLoader.h"

namespace {

// A layer no scene camera draws: the studio's own camera sees only it.
constexpr int kStudioLayer = 30;
// The backdrop colour the pictures are cut out of; no building uses it.
constexpr std::array<uint8_t, 3> kKey = {1, 254, 3};

std::array<std::vector<SpritePtr>, Constants::COUNTRY_COUNT>& Cache() {
    static std::array<std::vector<SpritePtr>, Constants::COUNTRY_COUNT> cache;
    return cache;
}

SpritePtr CutOut(const Texture2D& picture, const std::string& name) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogError(std::string("BuildingSpriteList: no surface for ") + name + ": " + SDL_GetError());
        return std::make_shared<Sprite>();
    }
    const auto& rgb = picture.rgbTopDown();
    auto* out = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const uint8_t* p = &rgb[static_cast<size_t>((y * picture.width() + x) * 3)];
            uint8_t* q = out + y * surface->pitch + x * 4;
            const bool key = p[0] == kKey[0] && p[1] == kKey[1] && p[2] == kKey[2];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            q[3] = key ? 0 : 255;
        }
    }
    return SpriteLoader::FromSurface(surface, name);
}

// Averages each `factor` x `factor` block of the rendered picture into one pixel of the cut-out:
// the backdrop's share of a block becomes transparency, so the outline is smooth at any size.
SpritePtr CutOutSmooth(const Texture2D& picture, int factor, const std::string& name) {
    const int w = picture.width() / factor, h = picture.height() / factor;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogError(std::string("BuildingSpriteList: no surface for ") + name + ": " + SDL_GetError());
        return std::make_shared<Sprite>();
    }
    const auto& rgb = picture.rgbTopDown();
    auto* out = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[3] = {0, 0, 0}, solid = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const uint8_t* p =
                        &rgb[static_cast<size_t>(((y * factor + dy) * picture.width() + x * factor + dx) * 3)];
                    if (p[0] == kKey[0] && p[1] == kKey[1] && p[2] == kKey[2]) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++solid;
                }
            }
            uint8_t* q = out + y * surface->pitch + x * 4;
            for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(solid ? sum[c] / solid : 0);
            q[3] = static_cast<uint8_t>(solid * 255 / (factor * factor));
        }
    }
    return SpriteLoader::FromSurface(surface, name);
}

std::vector<SpritePtr> Render(Enums::Country country, int firstTier, int lastTier,
                              int size = BuildingSpriteList::kPictureSize, int supersample = 1) {
    std::vector<SpritePtr> list;
    Node& studio = Node::Create("BuildingPictureStudio");
    studio.transform.SetLocalPosition({0, -1000, 0});
    Node& model = Node::Create("Model", &studio);
    model.layer = kStudioLayer;
    // Turned as the board shows its buildings.
    model.transform.SetLocalEulerAngles({0, -45, 0});
    auto& renderer = model.AddComponent<MeshRenderer>();
    renderer.sharedMaterial = std::make_shared<Material>("Building");
    Node& camNode = Node::Create("Camera", &studio);
    auto& camera = camNode.AddComponent<Camera>();
    camera.fieldOfView = 30;
    camera.cullingMask = Camera::LayerMask(kStudioLayer);
    camera.backgroundColor = Color(kKey[0] / 255.0f, kKey[1] / 255.0f, kKey[2] / 255.0f, 1);
    camera.depth = -100;
    const int kSize = size * supersample;
    camera.targetTexture = std::make_shared<RenderTexture>(kSize, kSize, 24);
    for (int tier = firstTier; tier <= lastTier; ++tier) {
        const std::string name =
            std::string("Building_") + Enums::CountryName(country) + "_" + std::to_string(tier);
        MeshPtr mesh = Buildings::Get(country, tier);
        if (!mesh) {
            Debug::LogWarning("BuildingSpriteList: no model for " + name + "; its picture stays empty");
            list.push_back(std::make_shared<Sprite>());
            continue;
        }
        renderer.mesh = mesh;
        const Bounds b = mesh->bounds();
        // Framed from the front and above, so every tier fills the picture the same way.
        const Vector3 center = model.transform.TransformPoint(b.center());
        const float radius = 0.5f * glm::length(b.size());
        const float distance = radius / std::sin(glm::radians(camera.fieldOfView * 0.5f)) * 0.98f;
        const Vector3 direction = glm::normalize(Vector3(0, 0.55f, -1));
        camNode.transform.SetPosition(center + direction * distance);
        camNode.transform.LookAt(center);
        camera.Render();
        if (!camera.targetTexture->hasPixels()) {
            list.push_back(std::make_shared<Sprite>());
            continue;
        }
        const float side = static_cast<float>(kSize);
        const Texture2D picture = camera.targetTexture->ReadPixels({0, 0, side, side});
        list.push_back(supersample > 1 ? CutOutSmooth(picture, supersample, name) : CutOut(picture, name));
    }
    camera.targetTexture.reset();
    studio.SetActive(false);
    Node::Destroy(studio);
    return list;
}

}  // namespace

const std::vector<SpritePtr>& BuildingSpriteList::Get(Enums::Country country) {
    return Get(static_cast<int>(country));
}

const std::vector<SpritePtr>& BuildingSpriteList::Get(int countrySlot) {
    static const std::vector<SpritePtr> none;
    if (countrySlot < 0 || countrySlot >= Constants::COUNTRY_COUNT) return none;
    auto& list = Cache()[static_cast<size_t>(countrySlot)];
    if (list.empty())
        list = Render(static_cast<Enums::Country>(countrySlot), 1,
                      Constants::GetCountryLandmarkTier(countrySlot));
    return list;
}

SpritePtr BuildingSpriteList::Picture(int countrySlot, int index) {
    const auto& list = Get(countrySlot);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return std::make_shared<Sprite>();
    return list[static_cast<size_t>(index)];
}

std::vector<SpritePtr> BuildingSpriteList::Landmarks() {
    // A country whose list is rendered lends its picture; the others render their landmark alone.
    static std::vector<SpritePtr> landmarks;
    if (!landmarks.empty()) return landmarks;
    for (int slot = 0; slot < Constants::COUNTRY_COUNT; ++slot) {
        const int tier = Constants::GetCountryLandmarkTier(slot);
        const auto& list = Cache()[static_cast<size_t>(slot)];
        if (!list.empty())
            landmarks.push_back(list[static_cast<size_t>(tier - 1)]);
        else
            landmarks.push_back(Render(static_cast<Enums::Country>(slot), tier, tier).front());
    }
    return landmarks;
}

SpritePtr BuildingSpriteList::LandmarkCloseUp(int countrySlot, int pixels) {
    if (countrySlot < 0 || countrySlot >= Constants::COUNTRY_COUNT) return std::make_shared<Sprite>();
    // One kept: the celebration shows one landmark at a time, and at one size per window.
    static SpritePtr kept;
    static int keptSlot = -1, keptPixels = 0;
    pixels = std::clamp(pixels, 64, 2048);
    if (kept && keptSlot == countrySlot && keptPixels == pixels) return kept;
    const int tier = Constants::GetCountryLandmarkTier(countrySlot);
    kept = Render(static_cast<Enums::Country>(countrySlot), tier, tier, pixels, 2).front();
    keptSlot = countrySlot;
    keptPixels = pixels;
    return kept;
}

void BuildingSpriteList::ClearCache() {
    for (auto& list : Cache()) list.clear();
}
