#include "photo/PhotoFraming.h"

#include <algorithm>

namespace {

double MarginX(int w, int h) {
    const double s = static_cast<double>(w) / h;
    return s > PhotoFraming::kDesignRatio ? (s - PhotoFraming::kDesignRatio) * w * 0.8 : 0.0;
}

// A landscape window would leave the margins wider than the screen, or the picture taller than the
// render: then the tallest picture of the polaroid's shape that fits is cut from the middle.
PhotoFrame Fit(PhotoFrame f, int w, int h) {
    if (f.width > 0 && f.y + f.height <= h) return f;
    f.height = std::max(1, h - f.y);
    f.width = std::clamp(static_cast<int>(f.height / PhotoFraming::kPhotoAspect), 1, w);
    f.x = (w - f.width) / 2;
    return f;
}

}  // namespace

PhotoFrame PhotoFraming::Capture(int screenWidth, int screenHeight) {
    const int w = std::max(1, screenWidth), h = std::max(1, screenHeight);
    const double offsetX = MarginX(w, h);
    const double offsetY = static_cast<double>(w) / h < 0.5 ? h * 0.2 : 0.0;
    PhotoFrame f;
    f.x = static_cast<int>(offsetX);
    f.y = static_cast<int>(offsetY);
    f.width = static_cast<int>(w - 2 * offsetX);
    f.height = static_cast<int>(f.width * kPhotoAspect);
    return Fit(f, w, h);
}

PhotoFrame PhotoFraming::Share(int screenWidth, int screenHeight) {
    const int w = std::max(1, screenWidth), h = std::max(1, screenHeight);
    const double offsetX = MarginX(w, h);
    PhotoFrame f;
    f.x = static_cast<int>(offsetX);
    f.width = static_cast<int>(w - 2 * offsetX);
    f.height = static_cast<int>(f.width * kPhotoAspect);
    return Fit(f, w, h);
}
