// The 3D block viewer of the play scene: the carousel of the played country's blocks, opening at
// a tier, the colours of found and missing tiers, the spin, the coasting and the snap.
#include <gtest/gtest.h>

#include <cmath>

#include "board/PlayTestKit.h"
#include "collection/BlockInfoUIController.h"
#include "localization/LocalizationManager.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"

namespace {

BlockInfoUIController& Viewer() {
    return *BlockInfoUIController::_instance.Get();
}

// The anchor's turn in 0..360.
float Turn() {
    const float angle = std::fmod(Viewer().GetAnchorAngle(), 360.0f);
    return angle < 0 ? angle + 360 : angle;
}

Color TierColor(int block) {
    Node* anchor = Viewer().GetBlocks()[static_cast<size_t>(block)]->GetTierAnchor(block + 1);
    return anchor->GetComponent<MeshRenderer>()->material().GetColor("_Color");
}

}  // namespace

TEST(BlockViewer, TheUkCarouselHoldsEightBlocks45DegreesApartAndOpensAtTheAskedTier) {
    PlayFixture play({.country = Enums::Country::UK, .clear = Enums::Country::None, .foundTier = 5});
    ASSERT_NE(BlockInfoUIController::_instance.Get(), nullptr);
    EXPECT_FALSE(Viewer().IsShown());
    ASSERT_EQ(Viewer().GetBlocks().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        BlockController& block = *Viewer().GetBlocks()[static_cast<size_t>(i)];
        EXPECT_EQ(block.GetTier(), i + 1);
        EXPECT_EQ(block.node().layer, BlockInfoUIController::kUIBlockLayer);
        const Vector3 p = block.transform().localPosition();
        EXPECT_NEAR(glm::length(Vector2(p.x, p.z)), 7, 1e-4) << i;
        EXPECT_NEAR(std::atan2(p.x, -p.z) * 180 / 3.14159265f, i < 4 ? 45.0f * i : 45.0f * i - 360, 1e-3) << i;
    }

    Viewer().SetOnUI(3);
    EXPECT_TRUE(Viewer().IsShown());
    EXPECT_FALSE(Viewer()._mainCam->enabled()) << "exactly one of the two cameras draws";
    play.game.RunFor(0.6);
    EXPECT_NEAR(Turn(), 90, 1e-3);
    EXPECT_EQ(Viewer()._numberText->text, "8");
    EXPECT_EQ(Viewer()._buildingNameText->text,
              LocalizationManager::GetSharedInstance().GetBuildingName(Enums::Country::UK, 3));
    EXPECT_EQ(Viewer()._maxTierText->text, "/ 8");
    EXPECT_EQ(Viewer()._foundTierText->text, "5");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(TierColor(i), i < 5 ? BlockInfoUIController::FoundColor() : BlockInfoUIController::UnknownColor()) << i;
        // An unfound tier is one flat colour, unlit: its mesh's own colours are all white.
        const MeshRenderer& renderer = *Viewer().GetBlocks()[static_cast<size_t>(i)]->GetTierAnchor(i + 1)->GetComponent<MeshRenderer>();
        bool oneColour = true;
        for (const Color& c : renderer.mesh->colors) oneColour = oneColour && c == Color::White();
        EXPECT_EQ(oneColour, i >= 5) << i;
        EXPECT_EQ(renderer.sharedMaterial->lit, i < 5) << i;
    }

    Viewer().CloseUI();
    EXPECT_FALSE(Viewer().IsShown());
    EXPECT_TRUE(Viewer()._mainCam->enabled());
    EXPECT_EQ(Viewer()._stage->transform.localPosition(), Vector3(0, 6000, 0));
}

TEST(BlockViewer, AFlingCoastsSlowsAndSnapsToTheBlockInFront) {
    PlayFixture play({.country = Enums::Country::UK, .clear = Enums::Country::None, .foundTier = 5});
    Viewer().SetOnUI(1);
    play.game.RunFor(0.6);
    PointerEventData e;
    Viewer().PointerDown(e);
    e.delta = {-900, 0};  // a fast drag to the left turns the carousel forwards
    Viewer().OnDrag(e);
    Viewer().PointerUp(e);
    play.game.Step();
    const float moving = Turn();
    EXPECT_GT(moving, 0);
    play.game.RunFor(3);
    // Coasting ended on a whole block: the anchor rests on a multiple of 45 and that block's tier is in front.
    const float rest = Turn();
    const float nearest = std::round(rest / 45) * 45;
    EXPECT_NEAR(rest, nearest, 1e-3);
    EXPECT_EQ(Viewer().GetSelectedTier(), static_cast<int>(nearest / 45) % 8 + 1);
    EXPECT_NE(Viewer().GetSelectedTier(), 1) << "a fling of 2700 degrees a second moves on";
    const int tier = Viewer().GetSelectedTier();
    EXPECT_EQ(Viewer()._numberText->text, std::to_string(1 << tier));
    EXPECT_EQ(Viewer()._buildingNameText->text,
              tier > 5 ? "???" : LocalizationManager::GetSharedInstance().GetBuildingName(Enums::Country::UK, tier));
}

TEST(BlockViewer, TheBackKeyClosesItAndTheLandmarkOfUk2ReadsItsNumber) {
    PlayFixture play({.country = Enums::Country::UK_2, .clear = Enums::Country::USA, .foundTier = 16});
    ASSERT_EQ(Viewer().GetBlocks().size(), 16u);
    Viewer().SetOnUI(16);
    play.game.RunFor(0.6);
    EXPECT_EQ(Viewer()._numberText->text, "65536");
    EXPECT_NEAR(Turn(), 337.5f, 1e-3);
    play.game.Key(KeyCode::Escape);
    play.game.Step();
    EXPECT_FALSE(Viewer().IsShown());
}
