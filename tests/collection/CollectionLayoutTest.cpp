// The arithmetic of the encyclopedia's grid, the building detail, the block viewer and the
// music list, on plain numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "collection/CollectionLayout.h"
#include "data/Constants.h"

using namespace CollectionLayout;

TEST(EncyclopediaGrid, RowsFollowTheTallestPictureOfEachThree) {
    // France: ten buildings make rows of 3, 3, 3 and 1.
    const std::vector<float> heights{1.0f, 2.0f, 1.5f, 1.2f, 1.2f, 1.2f, 0.9f, 2.5f, 1.0f, 3.0f};
    const std::vector<float> rows = RowHeights(heights);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FLOAT_EQ(rows[0], 285);  // 100 x 2.0 + 85
    EXPECT_FLOAT_EQ(rows[1], 205);
    EXPECT_FLOAT_EQ(rows[2], 335);
    EXPECT_FLOAT_EQ(rows[3], 385);  // the lone landmark
    EXPECT_EQ(RowTops(rows), (std::vector<float>{285, 490, 825, 1210}));
    EXPECT_FLOAT_EQ(GridHeight(rows), 1210 + 170);
    EXPECT_FLOAT_EQ(GridHeight({}), 0);
}

TEST(EncyclopediaGrid, CardsStandInColumnsOf220FromTheLeftAndRowsDownFromTheTop) {
    const std::vector<float> tops{285, 490, 825, 1210};
    struct Case {
        int index;
        Vector2 position;
    };
    for (const Case& c : {Case{0, {-220, 142.5f - 285 - 85}}, Case{1, {0, 142.5f - 285 - 85}},
                          Case{2, {220, 142.5f - 285 - 85}}, Case{3, {-220, 142.5f - 490 - 85}},
                          Case{8, {220, 142.5f - 825 - 85}}, Case{9, {-220, 142.5f - 1210 - 85}}}) {
        EXPECT_EQ(CardPosition(c.index, tops), c.position) << "card " << c.index;
    }
    // A card past the last row has no place rather than reading past the sums.
    EXPECT_EQ(CardPosition(12, tops), Vector2(0, 0));
}

TEST(BuildingDetailLayout, BlocksStackUnderThePictureAndScrollOnlyWhenLong) {
    // A 200-high picture and a 150-high description on a 1334 screen fit: no scrolling size.
    DetailLayout fits = LayoutDetail(200, 150, 1334);
    EXPECT_FLOAT_EQ(fits.pictureY, -230);
    EXPECT_FLOAT_EQ(fits.explanationY, -60 - 430);
    EXPECT_FLOAT_EQ(fits.bottomY, -60 - 620);
    EXPECT_FLOAT_EQ(fits.contentHeight, 0);
    // A long description pushes the buttons down past the screen: the content takes their depth + 300.
    DetailLayout scrolls = LayoutDetail(300, 700, 1334);
    EXPECT_FLOAT_EQ(scrolls.bottomY, -60 - 1370);
    EXPECT_FLOAT_EQ(scrolls.contentHeight, 1430 + 300);
    // Exactly the screen's height is not an overflow.
    EXPECT_FLOAT_EQ(LayoutDetail(300, 1334 - 300 - 730, 1334).contentHeight, 0);
}

TEST(BuildingAddresses, IdsJoinTheCountrysPrefixAndTheTwoDigitTier) {
    struct Case {
        int slot, building;
        const char *wiki, *video;
    };
    for (const Case& c : {Case{2, 5, "Wiki_Egypt_06", "YouTube_Egypt_06"}, Case{0, 0, "Wiki_UK_01", "YouTube_UK_01"},
                          Case{7, 15, "Wiki_UK_16", "YouTube_UK_16"}, Case{6, 14, "Wiki_USA_15", "YouTube_USA_15"}}) {
        EXPECT_EQ(WikiId(c.slot, c.building), c.wiki);
        EXPECT_EQ(YoutubeId(c.slot, c.building), c.video);
    }
    EXPECT_EQ(WikiId(8, 0), "");
    EXPECT_EQ(YoutubeId(-1, 0), "");
}

TEST(BlockCarousel, BlocksStandEvenlyOnARadiusOfSevenWithBlockZeroTowardsTheCamera) {
    EXPECT_FLOAT_EQ(SnapAngle(8), 45);
    const Vector3 first = CarouselPosition(0, 8);
    EXPECT_NEAR(first.x, 0, 1e-5);
    EXPECT_NEAR(first.z, -7, 1e-5);
    const Vector3 second = CarouselPosition(1, 8);
    EXPECT_NEAR(second.x, 7 * std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(second.z, -7 * std::sqrt(0.5f), 1e-4);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(glm::length(CarouselPosition(i, 16)), 7, 1e-4);
    // Opening the UK's viewer at tier 3 turns the anchor to 90 degrees; UK_2's at 16 to 337.5.
    EXPECT_FLOAT_EQ(FrontAngle(3, 8), 90);
    EXPECT_FLOAT_EQ(FrontAngle(16, 16), 337.5f);
    EXPECT_FLOAT_EQ(SnapAngle(0), 0);
}

TEST(BlockCarousel, AFlingSlowsByATenthEachFrameAndSnapsBelowFiveDegreesASecond) {
    CoastStep fast = Coast(300, 0.5f);
    EXPECT_FALSE(fast.snap);
    EXPECT_FLOAT_EQ(fast.turn, 150);
    EXPECT_FLOAT_EQ(fast.speed, 270);
    EXPECT_FALSE(Coast(-6, 1).snap);
    EXPECT_FLOAT_EQ(Coast(-6, 1).turn, -6);
    for (float slow : {5.0f, 4.9f, -5.0f, 0.0f}) {
        const CoastStep stop = Coast(slow, 1.0f / 60);
        EXPECT_TRUE(stop.snap) << slow;
        EXPECT_FLOAT_EQ(stop.turn, 0);
        EXPECT_FLOAT_EQ(stop.speed, 0);
    }
    // A fling always ends: at 0.9 a frame it falls under 5 within a finite number of frames.
    float speed = 5000;
    int frames = 0;
    while (!Coast(speed, 1.0f / 60).snap && frames < 1000) {
        speed = Coast(speed, 1.0f / 60).speed;
        ++frames;
    }
    EXPECT_LT(frames, 1000);
}

TEST(BlockCarousel, TheNearestBlockGrowsAndTheFarOnesShrinkToHalf) {
    EXPECT_FLOAT_EQ(ProximityScale(5.15f), 0.5f);  // the front block: 1.5 x
    EXPECT_FLOAT_EQ(ProximityScale(5.4f), 0);
    EXPECT_FLOAT_EQ(ProximityScale(9), -0.5f);     // clamped: never below half size
}

TEST(BlockCarousel, NumbersDoubleWithEachTier) {
    EXPECT_EQ(TierNumber(1), "2");
    EXPECT_EQ(TierNumber(11), "2048");
    EXPECT_EQ(TierNumber(16), "65536");
}

TEST(MusicList, LengthsReadAsMinutesAndSecondsRoundedAsAWhole) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c : {Case{125.4f, "02:05"}, Case{59.4f, "00:59"}, Case{119.7f, "02:00"}, Case{0, "00:00"},
                          Case{-3, "00:00"}, Case{3600, "60:00"}}) {
        EXPECT_EQ(ClipLength(c.seconds), c.text) << c.seconds;
    }
    // The countdown shows whole seconds left.
    EXPECT_EQ(Countdown(125.9f), "02:05");
    EXPECT_EQ(Countdown(0.05f), "00:00");
}
