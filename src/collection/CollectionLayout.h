#pragma once
// The arithmetic behind the encyclopedia, the building detail, the block viewer and the music
// list: grid rows from picture heights, the detail's stacked blocks, the carousel's circle and
// snap, the addresses' text IDs and the time labels. Plain functions of their inputs, so the
// panels only apply what they answer.

#include <string>
#include <vector>

#include "platform/Math.h"

namespace CollectionLayout {

// Encyclopedia grid: cards three to a row; x step 220 from -220, 85 of margin per row.
constexpr int kColumns = 3;
constexpr float kWidth = 220.0f;
constexpr float kWidthCap = -220.0f;
constexpr float kHeightCap = 85.0f;

// Heights of the rows of `pictureHeights` (world units, 100 canvas units each): 100 x the tallest
// picture of the row + 85.
std::vector<float> RowHeights(const std::vector<float>& pictureHeights);
// Running sums of the row heights: entry j is rows 0..j together.
std::vector<float> RowTops(const std::vector<float>& rowHeights);
// The whole grid: the last running sum + 2 x 85 (0 for no rows).
float GridHeight(const std::vector<float>& rowHeights);
// Anchored position of card `index` in its grid.
Vector2 CardPosition(int index, const std::vector<float>& rowTops);

// The building detail, stacked under its picture one frame after it opens.
struct DetailLayout {
    float pictureY = 0;
    float explanationY = 0;
    float bottomY = 0;
    // The scrolling content's height: 0 when everything fits the screen.
    float contentHeight = 0;
};
constexpr float kHeightGap = -30.0f;
DetailLayout LayoutDetail(float pictureHeight, float descriptionHeight, float screenHeight);

// The text IDs of a building's article and video addresses: the slot's prefix and the tier with
// at least two digits ("Wiki_Egypt_06" for building 5 of Egypt). Empty for a slot outside 0..7.
std::string WikiId(int countrySlot, int buildingIndex);
std::string YoutubeId(int countrySlot, int buildingIndex);

// Block viewer: blocks on a circle of radius 7 around the anchor, block 0 towards the camera.
constexpr float kCarouselRadius = 7.0f;
float SnapAngle(int maxTier);
Vector3 CarouselPosition(int index, int maxTier);
// The anchor's turn that brings `tier` to the front.
float FrontAngle(int tier, int maxTier);
// The size factor of a block `distance` in front of the camera's z: bigger when nearer.
float ProximityScale(float distance);
// One frame of a coasting spin: how far to turn, and the speed left (0 when it is time to snap).
struct CoastStep {
    float turn = 0;
    float speed = 0;
    bool snap = false;
};
CoastStep Coast(float speed, float deltaTime);
// The number a block of `tier` stands for: 2, 4, ... 65536.
std::string TierNumber(int tier);

// "02:05": whole minutes and seconds of a length in seconds, rounded to the nearest second.
std::string ClipLength(float seconds);
// The countdown of a playing piece: whole minutes and whole seconds left.
std::string Countdown(float secondsLeft);

}  // namespace CollectionLayout
