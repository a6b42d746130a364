#include "platform/render/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/FontLibrary.h"
#include "platform/TextLayout.h"

namespace {
constexpr int kKeepFrames = 300;

int HorizontalOf(TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int VerticalOf(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower
}  // namespace

TextRenderer::~TextRenderer() {
    for (auto& [key, b] : _cache) {
        if (b.texture) SDL_DestroyTexture(b.texture);
    }
}

TextRenderer::Block* TextRenderer::Get(const Text& t, int px, int wrapWidth, int hAlign) {
    std::string key = t.font + '\x1f' + std::to_string(px) + '\x1f' + (t.bold ? "b" : "") + '\x1f' +
                      std::to_string(wrapWidth) + '\x1f' + std::to_string(hAlign) + '\x1f' +
                      std::to_string(t.lineSpacing) + '\x1f' + t.text;
    auto it = _cache.find(key);
    if (it != _cache.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    Block block;
    block.lastUsed = _frame;
    TTF_Font* font = FontLibrary::ForText(t.font, px, t.text, t.bold);
    if (font) {
        TextLayout layout = TextLayout::Build(font, t.text, wrapWidth, t.lineSpacing);
        int w = std::max(1, layout.width), h = std::max(1, layout.height);
        SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (all) {
            SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 255, 255, 255, 0));
            int y = 0;
            for (const auto& line : layout.lines) {
                if (!line.text.empty()) {
                    SDL_Surface* s =
                        TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255});
                    if (s) {
                        int x = hAlign == 0 ? 0 : hAlign == 1 ? (w - s->w) / 2 : w - s->w;
                        SDL_Rect dst{x, y, s->w, s->h};
                        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                        SDL_BlitSurface(s, nullptr, all, &dst);
                        SDL_FreeSurface(s);
                    }
                }
                y += layout.lineHeight;
            }
            block.texture = SDL_CreateTextureFromSurface(_renderer, all);
            if (block.texture) {
                SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(block.texture, SDL_ScaleModeLinear);
            }
            block.width = w;
            block.height = h;
            SDL_FreeSurface(all);
        }
    }
    auto placed = _cache.emplace(std::move(key), block).first;
    if (static_cast<int64_t>(block.width) * block.height * 4 >= kLargeBytes) _large.push_back(placed);
    return &placed->second;
}

void TextRenderer::Draw(const Text& t, const SDL_FRect& rect, float scale, const Color& color) {
    if (t.text.empty() || color.a <= 0.0f) return;
    int hAlign = HorizontalOf(t.alignment), vAlign = VerticalOf(t.alignment);
    int wrapWidth = t.wrap ? std::max(1, static_cast<int>(std::floor(rect.w))) : 0;
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize) * scale)));
    Block* b = Get(t, px, wrapWidth, hAlign);
    // A line that does not wrap overflows sideways; one that wraps, downwards.
    const auto overflows = [&](const Block* block) {
        return block->height > rect.h || (!t.wrap && static_cast<float>(block->width) > rect.w);
    };
    if (t.bestFit && b && overflows(b)) {
        // Shrink step by step to the largest size that fits, down to the minimum.
        int minPx = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.bestFitMin) * scale)));
        for (int size = px - std::max(1, px / 16); size >= minPx; size -= std::max(1, size / 16)) {
            b = Get(t, size, wrapWidth, hAlign);
            if (b && !overflows(b)) break;
        }
    }
    if (!b || !b->texture) return;
    float x = hAlign == 0   ? rect.x
              : hAlign == 1 ? rect.x + (rect.w - b->width) * 0.5f
                            : rect.x + rect.w - b->width;
    float y = vAlign == 0   ? rect.y
              : vAlign == 1 ? rect.y + (rect.h - b->height) * 0.5f
                            : rect.y + rect.h - b->height;
    // Whole pixels keep the glyphs sharp.
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(b->width), static_cast<float>(b->height)};
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetTextureColorMod(b->texture, byte(color.r), byte(color.g), byte(color.b));
    SDL_SetTextureAlphaMod(b->texture, byte(color.a));
    SDL_RenderCopyF(_renderer, b->texture, nullptr, &dst);
}

void TextRenderer::EndFrame() {
    std::erase_if(_large, [this](auto it) {
        if (it->second.lastUsed == _frame) return false;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        _cache.erase(it);
        return true;
    });
    ++_frame;
    if (_frame % 60 != 0) return;
    for (auto it = _cache.begin(); it != _cache.end();) {
        if (_frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            std::erase(_large, it);
            it = _cache.erase(it);
        } else {
            ++it;
        }
    }
}
