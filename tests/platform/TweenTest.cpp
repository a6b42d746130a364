#include <gtest/gtest.h>

#include "harness/GameHarness.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack, Ease::Spring}) {
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before it settles
}

class Tweens : public ::testing::Test {
protected:
    GameHarness game{HarnessOptions::Bare()};
    Node& node = Node::Create("Block");
};

TEST_F(Tweens, EndsExactlyOnTargetAndCompletesOnce) {
    int completions = 0;
    Vector3 target(1.15f, 1.15f, 1.15f);
    Tween::Scale(node, target, 0.05f, Ease::OutQuad).OnComplete([&] { ++completions; });
    game.Step(2);
    EXPECT_NE(node.transform.localScale(), target);
    game.Step(10);
    EXPECT_EQ(node.transform.localScale(), target);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsTweening(node));
}

TEST_F(Tweens, DelayCapturesTheStartValueWhenItBegins) {
    Tween::LocalMoveY(node, 3.5f, 1.5f).Delay(0.5f);
    game.RunFor(0.25);
    node.transform.SetLocalPosition({0, 1, 0});  // moved during the delay
    game.RunFor(0.25 + 0.75);
    EXPECT_NEAR(node.transform.localPosition().y, 1.0f + 2.5f * 0.5f, 0.05f);
    game.RunFor(1.0);
    EXPECT_EQ(node.transform.localPosition().y, 3.5f);
}

TEST_F(Tweens, LoopsRestartAndCompleteAfterTheLast) {
    int completions = 0;
    Tween::LocalMoveX(node, 2.0f, 0.1f).Loops(3).OnComplete([&] { ++completions; });
    game.RunFor(0.15);
    EXPECT_LT(node.transform.localPosition().x, 2.0f);
    EXPECT_EQ(completions, 0);
    game.RunFor(0.2);
    EXPECT_EQ(node.transform.localPosition().x, 2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, KillStopsWithOrWithoutCompleting) {
    int completions = 0;
    Tween::LocalMoveX(node, 5.0f, 1.0f).OnComplete([&] { ++completions; });
    game.RunFor(0.2);
    Tween::Kill(node);
    float x = node.transform.localPosition().x;
    game.RunFor(1.0);
    EXPECT_EQ(node.transform.localPosition().x, x);
    EXPECT_EQ(completions, 0);

    Tween::LocalMoveX(node, 7.0f, 1.0f).OnComplete([&] { ++completions; });
    game.Step();
    Tween::Kill(node, true);
    EXPECT_EQ(node.transform.localPosition().x, 7.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, DieSilentlyWithTheirNode) {
    int completions = 0;
    auto& group = node.AddComponent<CanvasGroup>();
    Tween::Fade(group, 0.0f, 0.5f).OnComplete([&] { ++completions; });
    Tween::Value(node, 0, 1, 0.5f, [](float) {}).OnComplete([&] { ++completions; });
    game.Step(3);
    Node::Destroy(node);
    game.RunFor(1.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(Tweens, ValueReportsFromToAndRotateTurnsFullCircles) {
    std::vector<float> seen;
    Tween::Value(node, 10, 20, 0.1f, [&](float v) { seen.push_back(v); });
    game.RunFor(0.2);
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.front(), 10.0f);
    EXPECT_EQ(seen.back(), 20.0f);

    Tween::Rotate(node, {0, 90, 0}, 0.1f);
    game.RunFor(0.2);
    EXPECT_NEAR(node.transform.localEulerAngles().y, 90.0f, 1e-3f);
}
