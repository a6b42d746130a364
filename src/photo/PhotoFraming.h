#pragma once
// Where a photo is cut from a full-screen render: the capture panel's polaroid frame (board only,
// margins off wide screens, the bottom band off tall ones) and the share preview's frame (from the
// bottom edge). Plain arithmetic on the screen size in pixels, shared by the panels and their tests.

struct PhotoFrame {
    int x = 0, y = 0;           // from the render's bottom-left corner, pixels
    int width = 0, height = 0;  // of the picture
};

class PhotoFraming {
  public:
    static constexpr double kDesignRatio = 0.5622189;
    static constexpr double kPhotoAspect = 1.6163;  // height / width of a polaroid picture

    // The polaroid's rectangle of a W x H render.
    static PhotoFrame Capture(int screenWidth, int screenHeight);
    // The share preview's rectangle: the same width, counted from the bottom edge.
    static PhotoFrame Share(int screenWidth, int screenHeight);
};
