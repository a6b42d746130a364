#include "ui/BlurController.h"

#include <gtest/gtest.h>

#include "data/Constants.h"
#include "harness/GameHarness.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "ui/UiShellScene.h"

TEST(BlurController, RampsUpOneIterationPerTickToSixAndSwitchesOffOnTheNextFrame) {
    GameHarness game;
    UiShellScene::Open(game);
    ASSERT_NE(BlurController::_instance.Get(), nullptr);
    Blur& blur = *Camera::main()->node().GetComponent<Blur>();
    blur.iterations = 3;

    BlurController::_instance->BlurOnOff(true);
    EXPECT_TRUE(blur.enabled());
    EXPECT_EQ(blur.iterations, 0);
    EXPECT_FLOAT_EQ(blur.blurSpread, Constants::START_BLUR_SPREAD);
    // A 60 Hz frame is longer than a tick: one iteration a frame.
    std::vector<int> ramp;
    for (int frame = 0; frame < 8; ++frame) {
        game.Step();
        ramp.push_back(blur.iterations);
    }
    EXPECT_EQ(ramp, (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 6}));
    EXPECT_TRUE(BlurController::_instance->isBlurComplete());
    EXPECT_TRUE(blur.enabled());

    BlurController::_instance->BlurOnOff(false);
    EXPECT_EQ(blur.iterations, 0);
    EXPECT_TRUE(blur.enabled());
    game.Step();
    EXPECT_FALSE(blur.enabled());
}
