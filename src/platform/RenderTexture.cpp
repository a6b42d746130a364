#include "platform/RenderTexture.h"

#include <algorithm>
#include <cmath>

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _width(std::max(1, width)), _height(std::max(1, height)), _depth(depthBits) {}

Texture2D RenderTexture::ReadPixels(const Rect& rect) const {
    int w = std::max(0, static_cast<int>(rect.width)), h = std::max(0, static_cast<int>(rect.height));
    int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
    Texture2D out(w, h);
    if (_rgba.empty()) return out;
    for (int y = 0; y < h; ++y) {
        int sy = y0 + y;  // from the bottom
        if (sy < 0 || sy >= _height) continue;
        const uint8_t* row = _rgba.data() + static_cast<size_t>(_height - 1 - sy) * _width * 4;
        for (int x = 0; x < w; ++x) {
            int sx = x0 + x;
            if (sx < 0 || sx >= _width) continue;
            const uint8_t* p = row + static_cast<size_t>(sx) * 4;
            out.SetPixel(x, y, p[0], p[1], p[2]);
        }
    }
    return out;
}
