#pragma once
// Size of the picture the game draws, in pixels (the window's drawable size, or the headless
// picture size). Set by the main loop; origin bottom-left, y up.

class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }

private:
    static inline int _width = 750;
    static inline int _height = 1334;
};
