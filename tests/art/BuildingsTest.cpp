#include <gtest/gtest.h>

#include "art/Buildings.h"
#include "board/PlayBoardController.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "platform/Debug.h"
#include "platform/MeshRenderer.h"

namespace {
const Enums::Country kCountries[] = {Enums::Country::UK,    Enums::Country::France, Enums::Country::Egypt,
                                     Enums::Country::India, Enums::Country::China,  Enums::Country::Japan,
                                     Enums::Country::USA};
}  // namespace

TEST(Buildings, EveryTierOfEveryCountryIsALowPolyModelInsideItsTile) {
    for (auto country : kCountries) {
        float tier1Height = 0, tallest = 0, landmarkHeight = 0;
        const int landmark = Constants::GetCountryLandmarkTier(country);
        for (int tier = 1; tier <= Buildings::TierCount(country); ++tier) {
            SCOPED_TRACE(std::string(Enums::CountryName(country)) + " tier " + std::to_string(tier));
            MeshPtr mesh = Buildings::Get(country, tier);
            ASSERT_TRUE(mesh);
            std::string why;
            EXPECT_TRUE(mesh->IsValid(&why)) << why;
            EXPECT_GE(mesh->triangleCount(), 40u);
            EXPECT_LE(mesh->triangleCount(), 600u);
            const Bounds bounds = mesh->bounds();
            EXPECT_GE(bounds.min.x, -0.5f);
            EXPECT_LE(bounds.max.x, 0.5f);
            EXPECT_GE(bounds.min.z, -0.5f);
            EXPECT_LE(bounds.max.z, 0.5f);
            EXPECT_GE(bounds.min.y, -1e-4f);
            EXPECT_LE(bounds.max.y, 2.2f);
            if (tier == 1) tier1Height = bounds.max.y;
            if (tier == landmark) landmarkHeight = bounds.max.y;
            if (tier <= landmark) tallest = std::max(tallest, bounds.max.y);
        }
        EXPECT_LE(tier1Height, 0.75f) << Enums::CountryName(country) << ": a small house first";
        EXPECT_GT(landmarkHeight, 2 * tier1Height) << Enums::CountryName(country);
        EXPECT_GE(landmarkHeight, 0.55f * tallest)
            << Enums::CountryName(country) << ": the landmark stands out";
    }
}

TEST(Buildings, TheReturnToTheUkPlaysTheUksBuildingsAndUnknownTiersHaveNone) {
    EXPECT_EQ(Buildings::TierCount(Enums::Country::UK_2), 16);
    EXPECT_EQ(Buildings::Get(Enums::Country::UK_2, 16), Buildings::Get(Enums::Country::UK, 16));
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    EXPECT_FALSE(Buildings::Get(Enums::Country::France, 11));
    EXPECT_FALSE(Buildings::Get(Enums::Country::Egypt, 0));
    EXPECT_TRUE(Debug::HasCaptured("Buildings: no model for tier 11 of France"));
    Debug::SetCapture(false);
}

TEST(BlockTemplates, OneAnchorPerTierWithItsOwnColourOnAnchorsOneAndUp) {
    GameHarness game;
    for (int slot = 0; slot < Constants::COUNTRY_COUNT; ++slot) {
        GameData::ResetData();
        GameData::SetSelectedCountry(slot);
        Node& scene = Node::Create("InGame");
        PlayBoardController& board = PlayBoardController::Create(scene);
        board.InitBoard(4);
        ASSERT_EQ(board.GetBlockList().size(), 16u);
        BlockController* block = board.GetBlockList().front();
        const int landmark = Constants::GetCountryLandmarkTier(slot);
        EXPECT_GE(block->GetTierAnchorCount(), landmark + 1) << slot;
        EXPECT_FALSE(block->GetTierAnchor(0)->GetComponent<MeshRenderer>()) << "anchor 0 is the empty block";
        for (int tier = 1; tier <= landmark; ++tier) {
            auto* renderer = block->GetTierAnchor(tier)->GetComponent<MeshRenderer>();
            ASSERT_TRUE(renderer && renderer->mesh) << slot << " tier " << tier;
            EXPECT_EQ(renderer->mesh, Buildings::Get(static_cast<Enums::Country>(slot), tier));
        }
        EXPECT_EQ(block->GetOriginColor(), Color::White());
        const Color grey(0.2f, 0.2f, 0.2f, 1.0f);
        block->SetBlockColor(grey);
        for (int tier = 1; tier < block->GetTierAnchorCount(); ++tier)
            EXPECT_EQ(block->GetTierAnchor(tier)->GetComponent<MeshRenderer>()->material().GetColor("_Color"),
                      grey);
        EXPECT_EQ(board.GetBlockList()[1]->GetBlockColor(), Color::White()) << "blocks share no material";
        // The base wears the country's material.
        auto* base = board._stageBaseObject->GetComponent<MeshRenderer>();
        ASSERT_TRUE(base);
        EXPECT_EQ(base->sharedMaterial, board._stageBaseList[static_cast<size_t>(slot)]);
        Node::Destroy(scene);
        game.Step(1);
    }
}
