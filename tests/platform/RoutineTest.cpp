#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/Behaviour.h"
#include "platform/Time.h"

namespace {

// A behaviour whose routines record the frame and time they resumed at.
class Recorder : public Behaviour {
public:
    std::vector<std::pair<int, double>> marks;
    bool* frameDestroyed = nullptr;

    struct Guard {
        bool* flag;
        ~Guard() {
            if (flag) *flag = true;
        }
    };

    Routine WaitThenMark(double seconds) {
        co_await Wait(seconds);
        marks.emplace_back(Time::frameCount(), Time::time());
    }
    Routine Forever() {
        Guard guard{frameDestroyed};
        while (true) {
            co_await NextFrame();
            marks.emplace_back(Time::frameCount(), Time::time());
        }
    }
    Routine Child(int& steps) {
        co_await Wait(0.5);
        ++steps;
    }
    Routine Parent(int& steps) {
        co_await Child(steps);
        co_await Child(steps);
        marks.emplace_back(Time::frameCount(), Time::time());
    }
};

class Routines : public ::testing::Test {
protected:
    GameHarness game{HarnessOptions::Bare()};
    Node& node = Node::Create("Recorder");
    Recorder& rec = node.AddComponent<Recorder>();
};

}  // namespace

TEST_F(Routines, WaitResumesOnFirstFrameAtOrAfterItsTime) {
    double start = Time::time();
    rec.StartRoutine(rec.WaitThenMark(1.5), "Wait");
    double lastBefore = start;
    while (rec.marks.empty()) {
        lastBefore = Time::time();
        game.Step();
    }
    EXPECT_GE(rec.marks[0].second - start, 1.5 - 1e-9);
    EXPECT_LT(lastBefore - start, 1.5 - 1e-9);
}

TEST_F(Routines, ZeroWaitAndNextFrameNeverResumeInTheSameFrame) {
    int frame = Time::frameCount();
    rec.StartRoutine(rec.WaitThenMark(0), "Zero");
    EXPECT_TRUE(rec.marks.empty());
    game.Step();
    ASSERT_EQ(rec.marks.size(), 1u);
    EXPECT_EQ(rec.marks[0].first, frame + 1);
}

TEST_F(Routines, NestedRoutinesRunInsideTheirCaller) {
    int steps = 0;
    double start = Time::time();
    rec.StartRoutine(rec.Parent(steps), "Parent");
    game.RunFor(0.6);
    EXPECT_EQ(steps, 1);
    game.RunFor(0.5);
    EXPECT_EQ(steps, 2);
    ASSERT_EQ(rec.marks.size(), 1u);
    EXPECT_NEAR(rec.marks[0].second - start, 1.0, 1.0 / 60 + 1e-9);
}

TEST_F(Routines, StopByNameEndsOnlyThatRoutine) {
    bool destroyed = false;
    rec.frameDestroyed = &destroyed;
    rec.StartRoutine(rec.Forever(), "Loop");
    rec.StartRoutine(rec.WaitThenMark(0.2), "Other");
    game.Step(3);
    rec.StopRoutine("Loop");
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(rec.IsRoutineRunning("Loop"));
    EXPECT_TRUE(rec.IsRoutineRunning("Other"));
    size_t count = rec.marks.size();
    game.RunFor(0.3);
    EXPECT_EQ(rec.marks.size(), count + 1);  // only "Other" marked
}

TEST_F(Routines, DestroyingOrDeactivatingTheNodeEndsThem) {
    bool destroyed = false;
    rec.frameDestroyed = &destroyed;
    rec.StartRoutine(rec.Forever(), "Loop");
    game.Step(2);
    node.SetActive(false);
    EXPECT_TRUE(destroyed);

    Node& other = Node::Create("Other");
    auto& rec2 = other.AddComponent<Recorder>();
    bool destroyed2 = false;
    rec2.frameDestroyed = &destroyed2;
    rec2.StartRoutine(rec2.Forever(), "Loop");
    Node::Destroy(other);
    EXPECT_FALSE(destroyed2);  // destruction waits for the end of the frame
    game.Step();
    EXPECT_TRUE(destroyed2);
}
