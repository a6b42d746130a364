// The SDL drawing backend: one SDL_Renderer (accelerated in a window where the machine has a GPU,
// software otherwise and off-screen) that draws the cameras' 3D pictures, the blur and the
// canvases, and reads frames and captures back.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/RenderDevice.h"
#include "platform/RenderTexture.h"
#include "platform/TextLayout.h"
#include "platform/render/BlurPass.h"
#include "platform/render/DisplayProbe.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"

namespace {

std::vector<RenderDevice*>& Devices() {
    static std::vector<RenderDevice*> devices;
    return devices;
}

// Behind everything when no camera clears the frame: the game's warm paper colour.
constexpr SDL_Color kBackdrop{0xF6, 0xEB, 0xDD, 0xFF};

class SdlRenderDevice : public RenderDevice {
  public:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface)
        : _owned{renderer, surface},
          _renderer(renderer),
          _surface(surface),
          _textures(renderer),
          _text(renderer),
          _scene(renderer, _textures),
          _ui(renderer, _textures, _text),
          _blur(renderer) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        _accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0 && !surface;
        _driver = info.name ? info.name : "?";
        if (!TTF_WasInit() && TTF_Init() != 0)
            Debug::LogError(std::string("cannot start the font engine: ") + TTF_GetError());
        TextLayout::InstallMeasure();
    }
    ~SdlRenderDevice() override {
        if (_sceneTarget) SDL_DestroyTexture(_sceneTarget);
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
    std::string description() const override {
        return std::string(_accelerated ? "accelerated" : "software") + " (" + _driver + ")";
    }

    void RenderFrame() override {
        int w = width(), h = height();
        SDL_SetRenderTarget(_renderer, nullptr);
        DrawInto(nullptr, w, h, nullptr);
        _textures.Purge();
        _text.EndFrame();
        _fresh = true;
    }

    void Present() override {
        if (!_surface) SDL_RenderPresent(_renderer);
        _fresh = false;
    }

    void Finish() override { SDL_RenderFlush(_renderer); }

    Texture2D ReadFrame() override {
        if (!_fresh) RenderFrame();
        int w = width(), h = height();
        Texture2D out(w, h);
        std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0) {
            Debug::LogError(std::string("cannot read the frame back: ") + SDL_GetError());
            return out;
        }
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = rgb.data() + static_cast<size_t>(y) * w * 3;
            for (int x = 0; x < w; ++x)
                out.SetPixel(x, h - 1 - y, row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
        }
        return out;
    }

    void RenderCamera(Camera& camera) override {
        auto rt = camera.targetTexture;
        if (!rt) return;
        int w = rt->width(), h = rt->height();
        SDL_Texture* target =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target) {
            Debug::LogError(std::string("cannot make a capture target: ") + SDL_GetError());
            return;
        }
        SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
        SDL_SetRenderTarget(_renderer, target);
        DrawInto(target, w, h, &camera);
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0) {
            rt->SetPixels(std::move(rgba));
        } else {
            Debug::LogError(std::string("cannot read the capture back: ") + SDL_GetError());
        }
        SDL_SetRenderTarget(_renderer, previous);
        SDL_DestroyTexture(target);
        _fresh = false;
    }

  private:
    // The blur of the frame: the last enabled Blur on a drawing camera's node with iterations.
    static const Blur* ActiveBlur(const std::vector<Camera*>& cameras, size_t& afterCamera) {
        const Blur* found = nullptr;
        for (size_t i = 0; i < cameras.size(); ++i) {
            auto* b = cameras[i]->node().GetComponent<Blur>();
            if (b && b->enabled() && b->iterations > 0) {
                found = b;
                afterCamera = i;
            }
        }
        return found;
    }

    SDL_Texture* SceneTarget(int w, int h) {
        if (_sceneTarget && (_sceneW != w || _sceneH != h)) {
            SDL_DestroyTexture(_sceneTarget);
            _sceneTarget = nullptr;
        }
        if (!_sceneTarget) {
            _sceneTarget =
                SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            _sceneW = w;
            _sceneH = h;
        }
        return _sceneTarget;
    }

    void Clear(SDL_Color c) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(_renderer);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }

    // Draws the frame (or, with `only`, one capturing camera) into `target` (null = the screen).
    void DrawInto(SDL_Texture* target, int w, int h, Camera* only) {
        std::vector<Camera*> cameras;
        if (only) {
            cameras.push_back(only);
        } else {
            for (Camera* c : Camera::AllInDrawOrder()) {
                if (!c->targetTexture) cameras.push_back(c);
            }
        }
        const bool canvases = !only || only->drawsCanvases;
        std::vector<Canvas*> canvasList;
        if (canvases) canvasList = Canvas::AllInDrawOrder();
        // An opaque picture over the whole frame hides the cameras and the canvases under it.
        const UiRenderer::Cover cover = canvases ? _ui.FindCover(canvasList, w, h) : UiRenderer::Cover{};
        if (cover.graphic) cameras.clear();
        size_t blurAfter = 0;
        const Blur* blur = ActiveBlur(cameras, blurAfter);
        SDL_Texture* sceneTarget = blur ? SceneTarget(w, h) : nullptr;
        if (blur && !sceneTarget) blur = nullptr;

        SDL_SetRenderTarget(_renderer, sceneTarget ? sceneTarget : target);
        Clear(kBackdrop);
        for (size_t i = 0; i < cameras.size(); ++i) {
            _scene.Draw(*cameras[i], w, h);
            if (blur && i == blurAfter) {
                // What the cameras drew so far goes under the blur; later cameras draw sharp on top.
                SDL_SetRenderTarget(_renderer, target);
                _blur.Apply(sceneTarget, w, h, std::min(blur->iterations, Blur::kMaxIterations),
                            blur->blurSpread);
                SDL_SetRenderTarget(_renderer, target);
            }
        }
        bool covered = cover.graphic != nullptr;
        for (Canvas* canvas : canvasList) {
            if (covered && canvas != cover.canvas) continue;
            _ui.Draw(*canvas, h, covered ? cover.graphic : nullptr);
            covered = false;
        }
    }

    // Declared first so that it goes last: the caches below free their textures before it.
    struct Owned {
        SDL_Renderer* renderer;
        SDL_Surface* surface;
        ~Owned() {
            if (renderer) SDL_DestroyRenderer(renderer);
            if (surface) SDL_FreeSurface(surface);
        }
    } _owned;
    SDL_Renderer* _renderer;
    SDL_Surface* _surface;
    TextureCache _textures;
    TextRenderer _text;
    SceneRenderer _scene;
    UiRenderer _ui;
    BlurPass _blur;
    SDL_Texture* _sceneTarget = nullptr;
    int _sceneW = 0, _sceneH = 0;
    bool _accelerated = false;
    bool _fresh = false;
    std::string _driver;
};

}  // namespace

RenderDevice::RenderDevice() {
    Devices().push_back(this);
}
RenderDevice::~RenderDevice() {
    std::erase(Devices(), this);
}
RenderDevice* RenderDevice::Current() {
    return Devices().empty() ? nullptr : Devices().back();
}

bool RenderDevice::SaveFrame(const std::filesystem::path& png) {
    return ReadFrame().EncodeToPNG(png);
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window) {
    SDL_Renderer* r = nullptr;
#ifdef __EMSCRIPTEN__
    // SDL's drawing never tests depth: without a depth buffer the browser clears and keeps less
    // with every frame of the canvas.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
    // A renderer the player chose (SDL_RENDER_DRIVER) is left to SDL.
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((!chosen || !*chosen) && DisplayHasOnlySoftwareGl(window)) {
        // Without this SDL would back the window's surface with an OpenGL texture all the same.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (r) Debug::Log("the display has no direct rendering: drawing with SDL's software renderer");
    }
    if (!r)
        r = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        Debug::LogWarning(std::string("no accelerated renderer (") + SDL_GetError() +
                          "), drawing in software");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r) {
        Debug::LogError(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    auto device = std::make_unique<SdlRenderDevice>(r, nullptr);
    Debug::Log("drawing " + device->description() + " at " + std::to_string(device->width()) + "x" +
               std::to_string(device->height()) + " pixels");
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateSoftware(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(r, s);
}
