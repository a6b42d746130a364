// An idle world screen lets its decoration come to rest while the treasure countdown goes on, and
// the decoration picks up again with input or any other motion.
#include "platform/IdleRest.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/CISceneController.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "platform/App.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "world/CloudRotationController.h"
#include "world/WorldSceneFixture.h"

using namespace std::chrono_literals;

namespace {

const std::string kTimer = "Canvas/WorldUI/WorldMainUI/Contents/TopUI/TreasurePopup/Timer/Text";
const std::string kBob = "WorldAnchor/Earth/WhaleBalloon/Bob";
const std::string kPropeller = kBob + "/Whale/Propeller";
constexpr double kUntilRest = IdleRest::kRestAfterSeconds + IdleRest::kSettleSeconds + 0.1;

// Where the decoration stands: the clouds' turn, the balloon's float, the propeller's turn.
struct Pose {
    float cloudX = 0;
    Vector3 bob{0.0f};
    Quaternion propeller{1, 0, 0, 0};
    bool operator==(const Pose&) const = default;
};

class IdleRestTest : public WorldSceneFixture {
protected:
    void OpenWithTreasure() {
        OpenWithLiveTreasure();
        game.app().SetIdleRest(true);
    }
    Pose Now() const {
        Pose p;
        p.cloudX = game.Find("Clouds")->GetComponent<CloudRotationController>()->xAxis;
        p.bob = game.Find(kBob)->transform.localPosition();
        p.propeller = game.Find(kPropeller)->transform.localRotation();
        return p;
    }
    // Runs `seconds` with the wall clock keeping pace; counts the frames drawn and the countdown's
    // changes.
    void RunCounting(double seconds, int& drawn, int& ticks) {
        drawn = ticks = 0;
        double wall = 0;
        std::string shown = TextAt(kTimer);
        const double end = Time::time() + seconds - 1e-9;
        while (Time::time() < end) {
            game.Step();
            wall += Time::deltaTime();
            if (wall >= 1.0) {
                wall -= 1.0;
                clock.Advance(1s);
            }
            if (game.app().lastFrameDrawn()) ++drawn;
            if (TextAt(kTimer) != shown) {
                shown = TextAt(kTimer);
                ++ticks;
            }
        }
    }
    const IdleRest& rest() { return game.app().idleRest(); }
};

}  // namespace

TEST_F(IdleRestTest, TheDecorationRestsWhileTheCountdownTicksAndInputWakesIt) {
    OpenWithTreasure();
    game.RunFor(IdleRest::kRestAfterSeconds - 0.5);
    EXPECT_FALSE(rest().resting()) << "nobody has been away long enough";
    const Pose early = Now();
    game.RunFor(0.5);
    EXPECT_NE(Now(), early) << "the decoration moves until then";

    ASSERT_TRUE(game.RunUntil([&] { return rest().resting(); }, kUntilRest));
    EXPECT_TRUE(game.LogHas("idle: the decoration rests"));
    const Pose still = Now();
    const std::string before = TextAt(kTimer);
    int drawn = 0, ticks = 0;
    RunCounting(6.0, drawn, ticks);
    EXPECT_TRUE(rest().resting());
    EXPECT_EQ(Now(), still) << "nothing of the decoration moves at rest";
    // The countdown the player waits on goes on, once a second, and each of its seconds is drawn;
    // nothing else is.
    EXPECT_GE(ticks, 4);
    EXPECT_NE(TextAt(kTimer), before);
    EXPECT_GE(drawn, ticks);
    EXPECT_LE(drawn, ticks + 2);
    EXPECT_EQ(game.app().pace(), App::kIdleFrames) << "the loop waits between steps";

    // Any input (here the pointer moving) brings the decoration back, easing up to speed.
    Input::Queue({Input::EventType::PointerMove, {100, 100}});
    game.Step(2);
    EXPECT_FALSE(rest().resting());
    EXPECT_TRUE(game.LogHas("idle: the decoration moves again"));
    EXPECT_GT(rest().ambientScale(), 0.0f);
    EXPECT_LT(rest().ambientScale(), 1.0f);
    game.RunFor(IdleRest::kResumeSeconds);
    EXPECT_FLOAT_EQ(rest().ambientScale(), 1.0f);
    EXPECT_NE(Now(), still);
    EXPECT_EQ(game.app().pace(), 1);
}

TEST_F(IdleRestTest, AnAnimationThatEndsWakesTheRestingScreen) {
    OpenWithTreasure();
    ASSERT_TRUE(game.RunUntil([&] { return rest().resting(); }, 2 * kUntilRest));
    Node* play = game.Find("Canvas/WorldUI/WorldMainUI/Contents/BottomUI/Button_Play");
    ASSERT_NE(play, nullptr);
    Tween::Scale(*play, 1.2f, 1.0f);
    game.Step(2);
    EXPECT_FALSE(rest().resting());
    EXPECT_TRUE(game.app().lastFrameDrawn());
    // It keeps the screen awake while it runs (a second), and the rest comes only after the quiet
    // time that follows.
    game.RunFor(IdleRest::kRestAfterSeconds + 0.5);
    EXPECT_FALSE(rest().resting());
    EXPECT_TRUE(game.RunUntil([&] { return rest().resting(); }, IdleRest::kSettleSeconds + 1.0));
}

TEST(IdleRest, SlowsToAStopAndComesBackGradually) {
    IdleRest rest;
    const double step = 1.0 / 60.0;
    const int before = static_cast<int>(IdleRest::kRestAfterSeconds * 60) - 1;
    for (int i = 0; i < before; ++i) EXPECT_EQ(rest.BeginFrame(step, false), 1.0f) << i;
    // Down over the settle time, never up without a cause, and no jump.
    float last = 1.0f;
    int frames = before;
    while (!rest.resting()) {
        const float scale = rest.BeginFrame(step, false);
        EXPECT_LE(scale, last);
        EXPECT_LT(last - scale, 0.05f);
        last = scale;
        ASSERT_LT(++frames, 1000);
    }
    EXPECT_NEAR(frames * step, IdleRest::kRestAfterSeconds + IdleRest::kSettleSeconds, 2 * step);
    // Other motion keeps the clock of quiet at zero, and the decoration comes back.
    rest.EndFrame(true);
    EXPECT_EQ(rest.quietSeconds(), 0.0);
    const float first = rest.BeginFrame(step, false);
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.1f);
    for (int i = 0; i < static_cast<int>(IdleRest::kResumeSeconds * 60); ++i) rest.BeginFrame(step, false);
    EXPECT_EQ(rest.BeginFrame(step, false), 1.0f);
    EXPECT_EQ(rest.BeginFrame(step, true), 1.0f);
    EXPECT_EQ(rest.quietSeconds(), 0.0);
}

TEST(IdleRest, CountsItsOwnClockWhereFramesComeLateAndShort) {
    // A throttled browser: a frame each second of the clock, each cut to 0.1 s of game time.
    static double clockSeconds = 0;
    IdleRest::UseClock([] { return clockSeconds; });
    IdleRest rest;
    int frames = 0;
    while (!rest.resting() && frames < 100) {
        rest.BeginFrame(0.1, false);
        clockSeconds += 1.0;
        ++frames;
    }
    IdleRest::UseClock(nullptr);
    EXPECT_TRUE(rest.resting());
    EXPECT_NEAR(frames, IdleRest::kRestAfterSeconds + IdleRest::kSettleSeconds + 1, 1);
    // The first frame has no clock reading before it and counts its own time.
    EXPECT_NEAR(rest.quietSeconds(), 0.1 + (frames - 1), 1e-9);
}

TEST(IdleRestTitle, TheUntouchedTitleComesToRestLogoAndGlobeToo) {
    GameHarness game;
    game.app().SetIdleRest(true);
    ASSERT_TRUE(game.RunUntil([&] { return game.app().idleRest().resting(); },
                              CISceneController::kTitleWait + kUntilRest + 1.0));
    int drawn = 0;
    for (int i = 0; i < 120; ++i) {
        game.Step();
        if (game.app().lastFrameDrawn()) ++drawn;
    }
    EXPECT_EQ(drawn, 0) << "nothing on the title moves at rest, the floating logo neither";
    EXPECT_EQ(game.app().pace(), App::kIdleFrames);
}
