#pragma once
// Blurs a picture for one SDL renderer: shrinks it to a quarter, then each iteration averages
// four diagonal copies further apart (the spread sets how far), and stretches the result back with
// linear filtering. 0 iterations leaves the picture as it is. Works the same on the GPU and in
// software. Keeps its two small targets between frames; lives as long as its renderer.

#include <SDL.h>

class BlurPass {
  public:
    explicit BlurPass(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~BlurPass();
    BlurPass(const BlurPass&) = delete;
    BlurPass& operator=(const BlurPass&) = delete;

    // Draws `source` (w x h) blurred onto the current render target.
    void Apply(SDL_Texture* source, int width, int height, int iterations, float spread);

  private:
    void Ensure(int w, int h);

    SDL_Renderer* _renderer;
    SDL_Texture* _a = nullptr;
    SDL_Texture* _b = nullptr;
    int _w = 0, _h = 0;
};
