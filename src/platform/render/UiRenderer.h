#pragma once
// Draws a canvas for one SDL renderer: the tree in pre-order (parent, then children in order, the
// order EventSystem hit-tests in), each graphic in its RectTransform's screen rectangle with its
// colour times the alpha of every CanvasGroup above, a Button's state tint on the graphics of its
// node, RectMask clipping for its subtree, and canvas particle effects. Lives as long as its
// renderer.

#include <SDL.h>

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/Sprite.h"

class TextureCache;
class TextRenderer;
class Image;
class RawImage;
class ParticleEffect;
class Text;
class Graphic;

class UiRenderer {
  public:
    UiRenderer(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& text)
        : _renderer(renderer), _textures(textures), _text(text) {}

    // The last graphic of these canvases (in their draw order) that hides everything drawn before
    // it: an opaque image, unturned and unclipped, over the whole target. Null when none does.
    struct Cover {
        const Canvas* canvas = nullptr;
        const Graphic* graphic = nullptr;
    };
    Cover FindCover(const std::vector<Canvas*>& canvases, int targetWidth, int targetHeight);

    // `from`: a graphic of this canvas (a cover); nothing before it is drawn.
    void Draw(Canvas& canvas, int targetHeight, const Graphic* from = nullptr);
    // Graphics drawn by the last Draw.
    size_t lastGraphicCount() const { return _graphics; }

  private:
    void DrawNode(Node& node, float alpha, const SDL_Rect* clip);
    void Search(Node& node, float alpha, bool clipped, const Canvas& canvas, Cover& found);
    void DrawImage(const Image& image, const SDL_FRect& dst, const Color& color, double angle);
    void DrawRawImage(const RawImage& image, const SDL_FRect& dst, const Color& color, double angle);
    void DrawParticles(const ParticleEffect& fx, float alpha);
    SDL_FRect ToSdl(const Rect& screen) const;
    // The sprite's texture; on screens with more than one pixel a unit, a vector sprite is drawn
    // from a copy rasterised at that scale. `k` = texture pixels per sprite pixel.
    SDL_Texture* SpriteTexture(const SpritePtr& sprite, bool grey, float& k);

    SDL_Renderer* _renderer;
    TextureCache& _textures;
    TextRenderer& _text;
    int _width = 0, _height = 0;
    float _scale = 1;
    const Graphic* _from = nullptr;
    size_t _graphics = 0;
};
