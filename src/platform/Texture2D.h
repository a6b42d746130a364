#pragma once
// A 24-bit RGB picture in memory (a capture): pixels addressed from the bottom-left corner, as
// the behaviour counts them. Encodes to a PNG without alpha and can be shown by a RawImage.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Sprite.h"

class Texture2D {
  public:
    Texture2D() = default;
    Texture2D(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b);
    std::array<uint8_t, 3> GetPixel(int x, int y) const;
    // Rows from the top, 3 bytes a pixel.
    const std::vector<uint8_t>& rgbTopDown() const { return _rgb; }

    // Pictures read from outside the game's assets (photos, the picture cache) are refused above
    // this many pixels a side before anything is decoded; the game's own photos are 750 x 1212.
    static constexpr int kMaxOutsideSide = 4096;
    // The width and height a PNG's header declares; false when `bytes` do not start as a PNG.
    static bool DeclaredPngSize(const std::vector<uint8_t>& bytes, int& width, int& height);

    // Replaces the picture with the PNG in `bytes`, taking its size. False (the picture unchanged)
    // when the bytes are not a whole PNG or declare more than kMaxOutsideSide a side (checked
    // before decoding); `error` then says why.
    bool LoadImage(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    // False, with a log line, when the file cannot be written; an earlier file stays until then.
    bool EncodeToPNG(const std::filesystem::path& file) const;
    // A sprite with these pixels, opaque, for a RawImage.
    SpritePtr ToSprite(const std::string& name = "capture") const;

  private:
    int _width = 0, _height = 0;
    std::vector<uint8_t> _rgb;
};
