// The seeded generator draws the same numbers on every build: these are the desktop's first draws
// for seed 7, so a build whose standard library has other distributions (the browser's) spawns the
// same buildings as the desktop for the same seed.
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(Random, SeedSevenDrawsTheDesktopsNumbersOnEveryBuild) {
    Random::InitState(7);
    const std::pair<int, int> ranges[] = {{0, 16}, {0, 4}, {1, 6}, {-50, 50}, {0, 1000000007}, {INT32_MIN, INT32_MAX}};
    const int ints[] = {12, 3, 1, 39, 141271564, -1910860335, 13, 3, 2, 21, 755745040, 413127667};
    for (int i = 0; i < 12; ++i) {
        const auto [min, max] = ranges[i % 6];
        EXPECT_EQ(Random::Range(min, max), ints[i]) << "draw " << i << " in [" << min << ", " << max << ")";
    }
    const std::pair<float, float> spans[] = {{0.0f, 1.0f}, {-360.0f, 360.0f}, {0.25f, 0.75f}};
    const float floats[] = {0.39744544f, -137.859314f, 0.66608417f, 0.304005176f, 356.588501f, 0.746826351f};
    for (int i = 0; i < 6; ++i) {
        const auto [min, max] = spans[i % 3];
        EXPECT_EQ(Random::Range(min, max), floats[i]) << "draw " << i << " in [" << min << ", " << max << "]";
    }
    // An empty range draws nothing and gives its start.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(Random::Range(0, 16), 12);
}

}  // namespace
