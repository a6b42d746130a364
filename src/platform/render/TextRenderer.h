#pragma once
// Draws Text labels for one SDL renderer: lays the text out at the on-screen pixel size, renders
// the lines once in white into a texture kept per (font, size, width, alignment, text) and tints
// it with the label's colour at each draw, so a colour fade costs nothing. Textures not drawn for
// a few seconds are freed; large ones (a page of terms) as soon as a drawn frame passes them by,
// so a panel opening with its text re-wrapped frame by frame leaves no trail of page-sized
// textures. Lives as long as its renderer.

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class TextRenderer {
  public:
    explicit TextRenderer(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // `rect` in SDL pixels (top-left origin), `scale` screen pixels per canvas unit.
    void Draw(const Text& text, const SDL_FRect& rect, float scale, const Color& color);
    // Bytes from which a texture is freed the first drawn frame it is not used in.
    static constexpr int kLargeBytes = 256 * 1024;

    // Call once a drawn frame: frees what has not been drawn for a while.
    void EndFrame();
    size_t cachedCount() const { return _cache.size(); }

  private:
    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int lastUsed = 0;
    };
    Block* Get(const Text& text, int pixelSize, int wrapWidth, int hAlign);

    SDL_Renderer* _renderer;
    std::map<std::string, Block> _cache;
    std::vector<std::map<std::string, Block>::iterator> _large;
    int _frame = 0;
};
