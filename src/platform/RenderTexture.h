#pragma once
// An off-screen picture a camera draws into (Camera::targetTexture), W x H pixels. After a render
// it holds the pixels; ReadPixels copies a rectangle (counted from the bottom-left corner) into a
// 24-bit RGB picture. Made for one capture and dropped after it.

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Texture2D.h"

class RenderTexture {
  public:
    RenderTexture(int width, int height, int depthBits = 24);

    int width() const { return _width; }
    int height() const { return _height; }
    int depthBits() const { return _depth; }
    bool hasPixels() const { return !_rgba.empty(); }

    // The rectangle (x, y from the bottom-left, in pixels) as RGB; parts outside are black.
    Texture2D ReadPixels(const Rect& rect) const;

    // Renderer only: the drawn picture, RGBA rows from the top.
    void SetPixels(std::vector<uint8_t> rgbaTopDown) { _rgba = std::move(rgbaTopDown); }

  private:
    int _width, _height, _depth;
    std::vector<uint8_t> _rgba;
};
