// The celebrations' fireworks: rockets rise with a trail, burst near the top of the screen into
// sparks in the country's colours that fall and fade, wave after wave, and the show ends.
#include "ui/FireworksShow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "harness/GameHarness.h"
#include "platform/Node.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace {

// A show on an empty scene's canvas.
FireworksShow& Stage(GameHarness& game) {
    SceneManager::AddScene(9, "FireworksStage", [] {});
    SceneManager::LoadScene("FireworksStage");
    game.Step();
    FireworksShow& show = FireworksShow::Create(GameHarness::MakeCanvas());
    game.Step();
    return show;
}

TEST(FireworksShow, RocketsRiseAndBurstInTheCountrysColoursWaveAfterWave) {
    GameHarness game(HarnessOptions::Bare());
    FireworksShow& show = Stage(game);
    constexpr int kEgypt = 2;
    const std::vector<Color> colors = FireworksShow::CountryColors(kEgypt);
    ASSERT_NE(colors, FireworksShow::CountryColors(0));
    show.Play(kEgypt);
    EXPECT_TRUE(show.IsShowing());

    int bursts = 0;
    double lastBurst = 0;
    bool trailSeen = false, fellAndFaded = true;
    std::vector<size_t> inFlight(show.rockets().size(), 0);
    const double length = FireworksShow::kWaves * (FireworksShow::kWaveGap + 0.6) + 3.0;
    for (int frame = 0; frame < static_cast<int>(length * 60); ++frame) {
        game.Step();
        for (size_t i = 0; i < show.rockets().size(); ++i) {
            const auto& rocket = show.rockets()[i];
            if (!rocket.trail->particles().empty()) trailSeen = true;
            const auto& sparks = rocket.burst->particles();
            if (sparks.size() > inFlight[i] + 50) {  // a new burst
                ++bursts;
                lastBurst = frame / 60.0;
                for (const auto& p : sparks) {
                    EXPECT_NE(std::find(colors.begin(), colors.end(), p.color), colors.end());
                }
            }
            // Late in their lives the sparks fall, on the whole.
            float late = 0, count = 0;
            for (const auto& p : sparks) {
                if (p.age > 0.9f * p.lifetime) late += p.velocity.y, count += 1;
            }
            if (count >= 10 && late / count > 0) fellAndFaded = false;
            inFlight[i] = sparks.size();
        }
    }
    EXPECT_TRUE(trailSeen);
    EXPECT_GE(bursts, 2 * FireworksShow::kWaves) << "two or three rockets a wave";
    EXPECT_GT(lastBurst, (FireworksShow::kWaves - 1) * FireworksShow::kWaveGap) << "waves over the show's length";
    EXPECT_TRUE(fellAndFaded) << "sparks near their end still climbing, on the whole";
    EXPECT_FALSE(show.IsShowing());
    for (const auto& rocket : show.rockets()) EXPECT_TRUE(rocket.burst->particles().empty());
}

// The middle of the show fills the sky as the finale does: from the first wave's bursts until the
// finale, several shells burn at every moment, and they open across the whole width.
TEST(FireworksShow, EveryWaveFillsTheSkyWithOverlappingShells) {
    GameHarness game(HarnessOptions::Bare());
    FireworksShow& show = Stage(game);
    show.Play(0);
    const double firstBursts = FireworksShow::kRiseTime + 0.6;
    const double finale = (FireworksShow::kWaves - 1) *
                          (FireworksShow::kPerWave * FireworksShow::kLaunchGap + FireworksShow::kWaveGap);
    game.RunFor(firstBursts);
    size_t fewest = show.rockets().size();
    float left = 0, right = 0;
    for (double t = firstBursts; t < finale; t += 1.0 / 60) {
        game.Step();
        size_t burning = 0;
        for (const auto& rocket : show.rockets()) {
            if (rocket.burst->particles().empty()) continue;
            ++burning;
            const float x = rocket.burst->node().GetComponent<RectTransform>()->anchoredPosition.x;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        fewest = std::min(fewest, burning);
    }
    EXPECT_GE(fewest, 5u) << "shells burning at once between the first bursts and the finale, at the least";
    EXPECT_LT(left, -250.0f);
    EXPECT_GT(right, 250.0f);
}

TEST(FireworksShow, StopEndsTheShowAndClearsTheSky) {
    GameHarness game(HarnessOptions::Bare());
    FireworksShow& show = Stage(game);
    show.Play(0);
    game.RunFor(1.3);
    show.Stop();
    EXPECT_FALSE(show.IsShowing());
    game.RunFor(3.0);
    for (const auto& rocket : show.rockets()) {
        EXPECT_TRUE(rocket.trail->particles().empty());
        EXPECT_TRUE(rocket.burst->particles().empty());
    }
}

}  // namespace
