#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "art/GlobeContinents.h"

// The globe asks IsLand and IsOnNarrowIsland for every face of the Earth; they look up only the
// outline edges near the point's latitude and must answer exactly as the test against every edge.
TEST(GlobeContinents, BandLookupAnswersAsEveryOutlineEdge) {
    int land = 0, sea = 0, narrow = 0, mismatches = 0;
    // Half-degree latitudes land on outline corners and band borders; the nudged ones just beside them.
    for (float nudge : {0.0f, 1e-4f, -1e-4f}) {
        for (int i = -190; i <= 190; ++i) {
            const float lat = static_cast<float>(i) * 0.5f + nudge;
            for (int j = -540; j <= 540; ++j) {
                const float lon = static_cast<float>(j) * 0.37f;  // beyond ±180 too, to wrap
                const bool isLand = GlobeContinents::IsLand(lat, lon);
                const bool isNarrow = GlobeContinents::IsOnNarrowIsland(lat, lon);
                if (isLand != GlobeContinents::IsLandByOutlines(lat, lon) ||
                    isNarrow != GlobeContinents::IsOnNarrowIslandByOutlines(lat, lon)) {
                    if (++mismatches <= 5) ADD_FAILURE() << "differs at " << lat << ", " << lon;
                }
                ++(isLand ? land : sea);
                narrow += isNarrow;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(land, 0);
    EXPECT_GT(sea, land);
    EXPECT_GT(narrow, 0);
}

TEST(GlobeContinents, KnownPlacesAndOddInput) {
    struct Case {
        float lat, lon;
        bool land, narrow;
    };
    const Case cases[] = {
        {52.0f, 20.0f, true, false},      // Poland
        {54.0f, -2.0f, true, true},       // northern England
        {36.0f, 138.0f, true, true},      // Honshu
        {36.0f, 138.0f + 720, true, true},  // the same, two turns round
        {30.0f, -40.0f, false, false},    // the Atlantic
        {-80.0f, 0.0f, true, false},      // Antarctica
        {89.9f, 0.0f, false, false},      // the North Pole's sea
        {95.0f, 0.0f, false, false},      // past the pole
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobeContinents::IsLand(c.lat, c.lon), c.land) << c.lat << ", " << c.lon;
        EXPECT_EQ(GlobeContinents::IsOnNarrowIsland(c.lat, c.lon), c.narrow) << c.lat << ", " << c.lon;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(GlobeContinents::IsLand(nan, 10.0f), GlobeContinents::IsLandByOutlines(nan, 10.0f));
    EXPECT_FALSE(GlobeContinents::IsOnNarrowIsland(nan, 10.0f));
}
