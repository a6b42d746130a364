#pragma once
// Pictures of every building of a country, rendered once from the building models with an
// off-screen camera and kept for the run: the start-boost offer, the wand's confirmation and the
// landmark result show them, and the encyclopedia takes them as its picture list. Index b is the
// building of tier b + 1. Pictures have a transparent background.

#include <vector>

#include "data/Enums.h"
#include "platform/Sprite.h"

class BuildingSpriteList {
  public:
    static constexpr int kPictureSize = 256;

    // The country's list, rendered on first use (empty pictures where a model is missing).
    static const std::vector<SpritePtr>& Get(Enums::Country country);
    static const std::vector<SpritePtr>& Get(int countrySlot);
    // The picture of building `index` (0-based), or an empty one outside the list.
    static SpritePtr Picture(int countrySlot, int index);
    // The landmark picture of every country slot, in slot order.
    static std::vector<SpritePtr> Landmarks();
    // The landmark of a country slot rendered `pixels` wide and smoothed, for its close-up at the
    // window's resolution.
    static SpritePtr LandmarkCloseUp(int countrySlot, int pixels);
    static void ClearCache();
};
