#pragma once
// The encyclopedia's pictures of every building, by country slot and building index: the board's
// building renders cut down to what they show, so a small house is short and a landmark tall and
// the grid's rows follow them. UK_2 shows the UK's buildings of all sixteen tiers. Made on first
// use and kept for the run.

#include <vector>

#include "platform/Sprite.h"

class BuildingPictureList {
  public:
    static const std::vector<SpritePtr>& Get(int countrySlot);
    // An empty picture outside the list.
    static SpritePtr Picture(int countrySlot, int buildingIndex);
    // The picture's height in world units (100 canvas units each), as the grid measures it.
    static float WorldHeight(const SpritePtr& picture);

    // Forgets the trimmed pictures (benchmarks, tests); the board's renders are kept apart.
    static void ClearCache();

    // A copy of `picture` trimmed to its opaque pixels with `margin` pixels around them.
    static SpritePtr Trim(const SpritePtr& picture, int margin);
};
