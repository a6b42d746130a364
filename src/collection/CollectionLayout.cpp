#include "collection/CollectionLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/GameText.h"
#include "data/Utility.h"

namespace CollectionLayout {

std::vector<float> RowHeights(const std::vector<float>& pictureHeights) {
    std::vector<float> rows;
    for (size_t first = 0; first < pictureHeights.size(); first += kColumns) {
        const size_t last = std::min(first + kColumns, pictureHeights.size());
        const float tallest = *std::max_element(pictureHeights.begin() + static_cast<std::ptrdiff_t>(first),
                                                pictureHeights.begin() + static_cast<std::ptrdiff_t>(last));
        rows.push_back(100.0f * tallest + kHeightCap);
    }
    return rows;
}

std::vector<float> RowTops(const std::vector<float>& rowHeights) {
    std::vector<float> sums;
    float sum = 0;
    for (float height : rowHeights) sums.push_back(sum += height);
    return sums;
}

float GridHeight(const std::vector<float>& rowHeights) {
    if (rowHeights.empty()) return 0;
    return RowTops(rowHeights).back() + 2 * kHeightCap;
}

Vector2 CardPosition(int index, const std::vector<float>& rowTops) {
    const size_t row = static_cast<size_t>(index / kColumns);
    if (index < 0 || row >= rowTops.size()) return {0, 0};
    return {kWidthCap + kWidth * static_cast<float>(index % kColumns), rowTops[0] / 2 - rowTops[row] - kHeightCap};
}

DetailLayout LayoutDetail(float pictureHeight, float descriptionHeight, float screenHeight) {
    DetailLayout layout;
    layout.pictureY = kHeightGap - pictureHeight;
    const float explanation = std::fabs(layout.pictureY) + pictureHeight;
    layout.explanationY = 2 * kHeightGap - explanation;
    const float bottom = 2 * pictureHeight + descriptionHeight + 70;
    layout.bottomY = 2 * kHeightGap - bottom;
    const float needed = std::fabs(layout.bottomY) + 300;
    layout.contentHeight = needed - screenHeight > 0 ? needed : 0;
    return layout;
}

namespace {
std::string AddressId(const std::string (&keys)[8], int countrySlot, int buildingIndex) {
    if (countrySlot < 0 || countrySlot >= 8) return {};
    return keys[countrySlot] + Utility::GetLeadingZerosNumber(buildingIndex + 1);
}
}  // namespace

std::string WikiId(int countrySlot, int buildingIndex) {
    return AddressId(GameText::_buildingWikiKey, countrySlot, buildingIndex);
}

std::string YoutubeId(int countrySlot, int buildingIndex) {
    return AddressId(GameText::_buildingYoutubeKey, countrySlot, buildingIndex);
}

float SnapAngle(int maxTier) {
    return maxTier > 0 ? 360.0f / static_cast<float>(maxTier) : 0.0f;
}

Vector3 CarouselPosition(int index, int maxTier) {
    const float theta = glm::radians(static_cast<float>(index) * SnapAngle(maxTier));
    return {kCarouselRadius * std::sin(theta), 0, -kCarouselRadius * std::cos(theta)};
}

float FrontAngle(int tier, int maxTier) {
    return SnapAngle(maxTier) * static_cast<float>(tier - 1);
}

float ProximityScale(float distance) {
    return std::max((distance - 5.15f) * -2.0f + 0.5f, -0.5f);
}

CoastStep Coast(float speed, float deltaTime) {
    if (std::fabs(speed) > 5.0f) return {speed * deltaTime, speed * 0.9f, false};
    return {0, 0, true};
}

std::string TierNumber(int tier) {
    if (tier < 0 || tier > 62) return "0";
    return std::to_string(std::uint64_t{1} << tier);
}

std::string ClipLength(float seconds) {
    // Rounded as a whole, so 119.7 s reads 02:00 rather than 01:60.
    const long total = std::lround(std::max(seconds, 0.0f));
    return Utility::GetLeadingZerosNumber(static_cast<int>(total / 60)) + ":" +
           Utility::GetLeadingZerosNumber(static_cast<int>(total % 60));
}

std::string Countdown(float secondsLeft) {
    const long total = static_cast<long>(std::max(secondsLeft, 0.0f));
    return Utility::GetLeadingZerosNumber(static_cast<int>(total / 60)) + ":" +
           Utility::GetLeadingZerosNumber(static_cast<int>(total % 60));
}

}  // namespace CollectionLayout
