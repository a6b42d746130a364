#include "ui/BackgroundManager.h"

#include <gtest/gtest.h>

#include "platform/ParticleEffect.h"
#include "platform/RenderSettings.h"
#include "world/AmbientLightController.h"
#include "world/CloudRotationController.h"
#include "world/WorldSceneFixture.h"

namespace {

class BackgroundManagerTest : public WorldSceneFixture {};

std::vector<ParticleEffect*> Effects(Node& fireworks) {
    std::vector<ParticleEffect*> out;
    for (const auto& child : fireworks.children()) out.push_back(child->GetComponent<ParticleEffect>());
    return out;
}

}  // namespace

TEST_F(BackgroundManagerTest, FireworksStartAndStopWhileTheObjectStaysShown) {
    Open([] { Progress(0); });
    ASSERT_NE(BackgroundManager::_instance.Get(), nullptr);
    Node& fireworks = *BackgroundManager::_instance.Get()->_fireworkObj;
    EXPECT_FALSE(fireworks.activeSelf());
    BackgroundManager::_instance->SetOnFirework();
    EXPECT_TRUE(fireworks.activeSelf());
    ASSERT_EQ(Effects(fireworks).size(), 3u);
    for (ParticleEffect* effect : Effects(fireworks)) EXPECT_TRUE(effect->isEmitting());
    game.RunFor(0.3);
    BackgroundManager::_instance->SetOffFireWork();
    EXPECT_TRUE(fireworks.activeSelf());
    for (ParticleEffect* effect : Effects(fireworks)) EXPECT_FALSE(effect->isEmitting());
}

TEST_F(BackgroundManagerTest, CloudsTurnADegreeASecondAndTheAmbientLightFollowsItsColour) {
    Open([] { Progress(0); });
    Node* clouds = game.Find("Clouds");
    ASSERT_NE(clouds, nullptr);
    auto* rotation = clouds->GetComponent<CloudRotationController>();
    const float x0 = rotation->xAxis, y0 = rotation->yAxis;
    game.RunFor(2.0);
    EXPECT_NEAR(rotation->xAxis - x0, 2.0f, 0.05f);
    EXPECT_NEAR(rotation->yAxis - y0, 2.0f, 0.05f);

    auto* ambient = game.Find("AmbientLight")->GetComponent<AmbientLightController>();
    // Each frame the scene's light takes the colour the layout's animation left in the field.
    for (int i = 0; i < 3; ++i) {
        const Color field = ambient->_ambientLightColor;
        game.Step();
        EXPECT_EQ(RenderSettings::ambientLight, field);
    }
    EXPECT_NE(ambient->_ambientLightColor, RenderSettings::ambientLight) << "the animation moves it on";
}
