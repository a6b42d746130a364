#include <gtest/gtest.h>

#include "photo/CaptureUIController.h"
#include "photo/PhotoFraming.h"

namespace {

struct FrameCase {
    const char* name;
    int screenW, screenH;
    PhotoFrame capture, share;
};

TEST(PhotoFraming, CutsThePolaroidOutOfTheRender) {
    const FrameCase cases[] = {
        // The design ratio: the whole width, from the bottom, 750 x 1.6163 high.
        {"design", 750, 1334, {0, 0, 750, 1212}, {0, 0, 750, 1212}},
        // Narrower than 0.5: the capture skips the bottom 20 %, the share preview does not.
        {"tall", 1125, 2436, {0, 487, 1125, 1818}, {0, 0, 1125, 1818}},
        // Wider than the design ratio: (s - g) x W x 0.8 off each side.
        {"wide", 1000, 1334, {149, 0, 700, 1131}, {149, 0, 700, 1131}},
        // A landscape window: the tallest polaroid that fits, from the middle.
        {"landscape", 1334, 750, {435, 0, 464, 750}, {435, 0, 464, 750}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [got, want] : {std::pair{PhotoFraming::Capture(c.screenW, c.screenH), c.capture},
                                 std::pair{PhotoFraming::Share(c.screenW, c.screenH), c.share}}) {
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.width, want.width);
            EXPECT_EQ(got.height, want.height);
            // Never outside the render.
            EXPECT_GE(got.x, 0);
            EXPECT_LE(got.x + got.width, c.screenW);
            EXPECT_LE(got.y + got.height, c.screenH);
        }
    }
}

TEST(CapturePivot, TurnsWithinTheWindow) {
    struct TurnCase {
        const char* name;
        Vector3 from;
        float rotationX, rotationY;
        Vector3 to;
    };
    // The yaw window lies a quarter turn from the pitch's: -75 to -15.
    const TurnCase cases[] = {
        {"inside", {40, -45, 0}, 5, -5, {45, -40, 0}},
        {"pitch floor", {20, -45, 0}, 0, 30, {15, -45, 0}},
        {"pitch ceiling", {70, -45, 0}, 0, -30, {75, -45, 0}},
        {"yaw floor", {40, -70, 0}, -30, 0, {40, -75, 0}},
        {"yaw ceiling", {40, -20, 0}, 30, 0, {40, -15, 0}},
        // The play screen's angles (pitch 0) come into the window on the first step.
        {"from the board's rest", {0, -45, 0}, 0, 0, {15, -45, 0}},
        // Angles read back as 0..360 compare as signed ones; the roll stays.
        {"unsigned read-back", {30, 315, 7}, 1, 0, {30, -44, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 got = CaptureUIController::TurnedAngles(c.from, c.rotationX, c.rotationY);
        EXPECT_NEAR(got.x, c.to.x, 1e-4);
        EXPECT_NEAR(got.y, c.to.y, 1e-4);
        EXPECT_NEAR(got.z, c.to.z, 1e-4);
    }
}

}  // namespace
