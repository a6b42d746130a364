#pragma once
// Draws what one camera sees: the meshes and world particles on its layers, projected on the CPU,
// back faces culled, clipped at the near plane, shaded flat by the sun and the ambient colour, and
// sorted back to front (by renderer sorting order, then by depth) into SDL_RenderGeometry batches.
// Lives as long as its renderer; keeps its buffers between frames.

#include <SDL.h>

#include <vector>

#include "platform/Math.h"

class Camera;
class TextureCache;

class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, TextureCache& textures)
        : _renderer(renderer), _textures(textures) {}

    // Draws `camera` into the current target of `targetWidth` x `targetHeight` pixels (SDL's
    // viewport is set here).
    void Draw(Camera& camera, int targetWidth, int targetHeight);
    // Triangles sent by the last Draw (for the bench and tests).
    size_t lastTriangleCount() const { return _lastTriangles; }

  private:
    struct Item {
        int order;       // sorting order of the renderer; lower first
        float depth;     // view-space depth; farther first
        uint32_t first;  // first vertex in _vertices
        uint32_t count;  // vertices
        SDL_Texture* texture;
    };
    void Collect(Camera& camera);

    SDL_Renderer* _renderer;
    TextureCache& _textures;
    std::vector<Item> _items;
    std::vector<SDL_Vertex> _vertices;
    std::vector<SDL_Vertex> _batch;
    size_t _lastTriangles = 0;
    // Per-camera projection, set by Draw.
    Matrix4 _view{1.0f};
    Vector3 _eye{0, 0, 0};
    float _tanHalf = 0.577f, _aspect = 1, _near = 0.3f, _far = 1000;
    SDL_FRect _viewport{0, 0, 1, 1};
};
