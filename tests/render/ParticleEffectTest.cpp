#include <gtest/gtest.h>

#include "platform/ParticleEffect.h"
#include "platform/World.h"

class ParticleEffectTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Get().Clear(); }
    void TearDown() override { World::Get().Clear(); }
    ParticleEffect& Make() {
        Node& n = Node::Create("Effect");
        n.transform.SetLocalPosition({0, 5, 0});
        auto& fx = n.AddComponent<ParticleEffect>();
        fx.burstCount = 10;
        fx.bursts = 3;
        fx.burstInterval = 0.5f;
        fx.lifetimeMin = fx.lifetimeMax = 1.0f;
        return fx;
    }
};

TEST_F(ParticleEffectTest, BurstsThenDiesOut) {
    ParticleEffect& fx = Make();
    EXPECT_FALSE(fx.isPlaying());
    fx.Play();
    EXPECT_TRUE(fx.isPlaying());
    fx.Simulate(0.01f);
    EXPECT_EQ(fx.particles().size(), 10u);
    fx.Simulate(0.5f);
    EXPECT_EQ(fx.particles().size(), 20u);
    fx.Simulate(0.5f);  // the first burst has lived its second
    EXPECT_EQ(fx.particles().size(), 20u);
    EXPECT_FALSE(fx.isEmitting());
    EXPECT_TRUE(fx.isPlaying());
    fx.Simulate(1.1f);
    EXPECT_TRUE(fx.particles().empty());
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleEffectTest, StopKeepsOrClearsWhatIsInFlight) {
    ParticleEffect& fx = Make();
    fx.Play();
    fx.Simulate(0.01f);
    fx.Stop();
    fx.Simulate(0.6f);
    EXPECT_EQ(fx.particles().size(), 10u);  // no new burst after Stop
    fx.Stop(true);
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleEffectTest, SpreadSpeedAndGravityShapeTheFlight) {
    ParticleEffect& fx = Make();
    fx.direction = {0, 1, 0};
    fx.spread = 10;
    fx.speedMin = fx.speedMax = 4;
    fx.gravity = 0;
    fx.Emit(50);
    for (const auto& p : fx.particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-3f);
        EXPECT_GT(p.velocity.y / 4.0f, std::cos(10.5f * Math::kDegToRad));
    }
    fx.Stop(true);
    fx.gravity = 10;
    fx.speedMin = fx.speedMax = 0;
    fx.Emit(1);
    fx.Simulate(0.5f);
    EXPECT_LT(fx.particles()[0].position.y, 5.0f);
}

TEST_F(ParticleEffectTest, LoopingEffectKeepsThrowing) {
    ParticleEffect& fx = Make();
    fx.loop = true;
    fx.Play();
    for (int i = 0; i < 20; ++i) fx.Simulate(0.25f);
    EXPECT_TRUE(fx.isEmitting());
    EXPECT_FALSE(fx.particles().empty());
}
