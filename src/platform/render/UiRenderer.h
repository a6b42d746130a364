#pragma once
// Draws a canvas for one SDL renderer: the tree in pre-order (parent, then children in order, the
// order EventSystem hit-tests in), each graphic in its RectTransform's screen rectangle with its
// colour times the alpha of every CanvasGroup above, a Button's state tint on the graphics of its
// node, RectMask clipping for its subtree, and canvas particle effects. Lives as long as its
// renderer.

#include <SDL.h>

#include "platform/ui/Canvas.h"
#include "platform/Sprite.h"

class TextureCache;
class TextRenderer;
class Image;
class RawImage;
class ParticleEffect;
class Text;

class UiRenderer {
  public:
    UiRenderer(SDL_Renderer* renderer, TextureCache& textures, TextRenderer& text)
        : _renderer(renderer), _textures(textures), _text(text) {}

    void Draw(Canvas& canvas, int targetHeight);
    size_t lastGraphicCount() const { return _graphics; }

  private:
    void DrawNode(Node& node, float alpha, const SDL_Rect* clip);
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
    int _height = 0;
    float _scale = 1;
    size_t _graphics = 0;
};
