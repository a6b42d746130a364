// First drawing backend: clears the frame and fills each visible graphic's rectangle with its
// colour, so layouts can be seen and captured while the full renderer is built.
#include <SDL.h>
#include <SDL_image.h>

#include <functional>

#include "platform/Debug.h"
#include "platform/RenderDevice.h"
#include "platform/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

class SdlRenderDevice : public RenderDevice {
public:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface) : _renderer(renderer), _surface(surface) {}
    ~SdlRenderDevice() override {
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
    }

    int width() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        return w;
    }
    int height() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        return h;
    }

    void RenderFrame() override {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, 0xF6, 0xEB, 0xDD, 0xFF);
        SDL_RenderClear(_renderer);
        int h = height();
        for (Canvas* canvas : Canvas::AllInDrawOrder()) {
            std::function<void(Node&)> draw = [&](Node& node) {
                if (!node.activeInHierarchy()) return;
                auto* rt = node.GetComponent<RectTransform>();
                if (rt) {
                    float alpha = CanvasGroup::AlphaAt(node);
                    for (auto* g : node.GetComponents<Graphic>()) {
                        if (!g->enabled()) continue;
                        Rect r = rt->screenRect();
                        SDL_FRect fr{r.x, static_cast<float>(h) - r.y - r.height, r.width, r.height};
                        auto c = g->color;
                        SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha));
                        SDL_RenderFillRectF(_renderer, &fr);
                    }
                }
                for (size_t i = 0; i < node.childCount(); ++i) draw(node.GetChild(i));
            };
            draw(canvas->node());
        }
    }

    void Present() override {
        if (!_surface) SDL_RenderPresent(_renderer);
    }

    bool SaveFrame(const std::filesystem::path& png) override {
        int w = width(), h = height();
        SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        if (!rgb) return false;
        bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch) == 0 &&
                  IMG_SavePNG(rgb, png.string().c_str()) == 0;
        if (!ok) Debug::LogError("cannot write " + png.string() + ": " + SDL_GetError());
        SDL_FreeSurface(rgb);
        return ok;
    }

private:
    static Uint8 Byte(float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }
    SDL_Renderer* _renderer;
    SDL_Surface* _surface;
};

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window) {
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        Debug::LogWarning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Debug::LogError(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(r, nullptr);
}

std::unique_ptr<RenderDevice> RenderDevice::CreateSoftware(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(r, s);
}
