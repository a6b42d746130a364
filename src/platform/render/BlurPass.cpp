#include "platform/render/BlurPass.h"

#include <algorithm>
#include <cmath>
#include <utility>

BlurPass::~BlurPass() {
    if (_a) SDL_DestroyTexture(_a);
    if (_b) SDL_DestroyTexture(_b);
}

void BlurPass::Ensure(int w, int h) {
    if (_a && w == _w && h == _h) return;
    if (_a) SDL_DestroyTexture(_a);
    if (_b) SDL_DestroyTexture(_b);
    _a = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    _b = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    for (SDL_Texture* t : {_a, _b}) {
        if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    _w = w;
    _h = h;
}

void BlurPass::Apply(SDL_Texture* source, int width, int height, int iterations, float spread) {
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    if (iterations <= 0 || !source) {
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(_renderer, source, nullptr, nullptr);
        return;
    }
    int w = std::max(1, width / 4), h = std::max(1, height / 4);
    Ensure(w, h);
    if (!_a || !_b) {
        SDL_RenderCopy(_renderer, source, nullptr, nullptr);
        return;
    }
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(_renderer, _a);
    SDL_RenderCopy(_renderer, source, nullptr, nullptr);
    for (int i = 0; i < iterations; ++i) {
        // Offsets grow with each pass, as the iteration count asks for a stronger blur.
        int o = std::max(
            1, static_cast<int>(std::lround((static_cast<float>(i) + 1.0f) * std::max(0.1f, spread) * 2.0f)));
        SDL_SetRenderTarget(_renderer, _b);
        SDL_SetTextureBlendMode(_a, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(_a, 255);
        SDL_RenderCopy(_renderer, _a, nullptr, nullptr);
        // Running average: the k-th copy blends in at 1/k.
        SDL_SetTextureBlendMode(_a, SDL_BLENDMODE_BLEND);
        const int dx[4] = {-o, o, -o, o}, dy[4] = {-o, -o, o, o};
        for (int k = 0; k < 4; ++k) {
            SDL_SetTextureAlphaMod(_a, static_cast<Uint8>(255 / (k + 2)));
            SDL_Rect d{dx[k], dy[k], w, h};
            SDL_RenderCopy(_renderer, _a, nullptr, &d);
        }
        std::swap(_a, _b);
    }
    SDL_SetRenderTarget(_renderer, target);
    SDL_SetTextureBlendMode(_a, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(_a, 255);
    SDL_RenderCopy(_renderer, _a, nullptr, nullptr);
}
