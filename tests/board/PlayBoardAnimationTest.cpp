/*
 * Steps the board frame by frame and compares block positions, scales and shown tiers with the
 * expected timing. A move settles the grid and GetTier at once, while GetShownTier follows 0.15 s
 * later, so the tests read both. Each one lays out blocks through BoardFixture, starts a move or
 * spawn, and then advances the harness. At 60 frames a second a slide takes 6 frames and a reveal
 * comes on the ninth.
 */
#include <gtest/gtest.h>

#include "BoardTestKit.h"

namespace {

// The expected values take one harness step to last this long; frame counts turn into seconds
// through it.
constexpr float kFrame = 1.0f / 60.0f;

// Progress of a slide from `from` to `to` along the line between them.
float Progress(const Vector3& from, const Vector3& to, const Vector3& at) {
    // Projects the position onto the line: 0 at the start, 1 at the end, 0.5 half-way. Drift to
    // the side does not show in the result, and equal ends would divide by zero.
    return glm::dot(at - from, to - from) / glm::dot(to - from, to - from);
}

}  // namespace

TEST(BoardAnimation, ASlideIsLinearOverATenthAndTheMergedBuildingShowsOnlyOnArrival) {
    BoardFixture f;
    f.Place({". . . .", ". . . .", ". . . .", "2 . . 2"});
    BlockController* mover = f.At(3, 0);
    BlockController* partner = f.At(0, 0);
    const Vector3 from = mover->transform().position();
    // A block rests 0.2 above its tile, so the tile's own position would not be the end of the
    // slide.
    const Vector3 to = f.board->GetTile(0, 0)->transform().position() + Vector3(0, 0.2f, 0);
    f.board->MoveTileDirection(Direction::Left);
    ASSERT_EQ(f.At(0, 0), mover);  // the grid is final at once
    EXPECT_EQ(mover->GetTier(), 3);
    // The partner has already lost its tier in the data but must keep showing its old building
    // until the mover reaches it.
    EXPECT_EQ(partner->GetTier(), 0);
    for (int frame = 1; frame <= 5; ++frame) {
        f.game.Step(1);
        // Each frame covers 1/60 of a second out of 0.1, a sixth of the way, so frame 3 should be
        // at 0.5.
        EXPECT_NEAR(Progress(from, to, mover->transform().position()), frame * kFrame / 0.1f, 1e-3f) << frame;
        EXPECT_EQ(mover->GetShownTier(), 2) << "the new building showed before the block arrived";
        EXPECT_EQ(partner->GetShownTier(), 2);
    }
    f.game.Step(1);
    EXPECT_LT(glm::length(mover->transform().position() - to), 1e-4f);
    // Eight frames are 0.133 s: the slide is over, but the reveal is not due yet.
    f.game.Step(2);
    EXPECT_EQ(mover->GetShownTier(), 2);
    f.game.Step(1);  // 0.15 s after the move
    EXPECT_EQ(mover->GetShownTier(), 3);
}

TEST(BoardAnimation, AMergePopsToOnePointOneFiveAndBackOverATenth) {
    BoardFixture f;
    f.Place({". . . .", ". . . .", ". . . .", "1 1 . ."});
    BlockController* mover = f.At(1, 0);
    f.board->MoveTileDirection(Direction::Left);
    // 0.15 s is exactly nine frames, which rounding could tip either way; asking for eight and a
    // half leaves a margin on both sides.
    f.game.RunFor(0.15 - 0.5 * kFrame);  // the frame the new tier shows: the pop starts
    ASSERT_EQ(mover->GetShownTier(), 2);
    ASSERT_TRUE(f.game.LogHas("BlockPopAnimation "));
    std::vector<float> scales;
    // This first sample is already one frame into the pop, a third of the 0.05 s rise: ease-out
    // gives 1 - (2/3)^2 = 5/9, so the scale is about 1.083. The next one, at two thirds, is about
    // 1.133.
    scales.push_back(mover->transform().localScale().x);
    for (int i = 0; i < 8; ++i) {
        f.game.Step(1);
        scales.push_back(mover->transform().localScale().x);
    }
    // Out by ease-out-quad for 0.05 s, back by ease-in-quad for 0.05 s.
    EXPECT_NEAR(scales[0], 1.0f + 0.15f * Evaluate(Ease::OutQuad, kFrame / 0.05f), 1e-3f);
    EXPECT_NEAR(scales[1], 1.0f + 0.15f * Evaluate(Ease::OutQuad, 2 * kFrame / 0.05f), 1e-3f);
    EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 1.15f, 1e-4f);
    EXPECT_EQ(scales.back(), 1.0f);
    // The rise lasts three frames, which puts the peak at index 2; index 3 is accepted in case the
    // turn falls one frame later.
    const auto peak = std::max_element(scales.begin(), scales.end()) - scales.begin();
    EXPECT_GE(peak, 2);
    EXPECT_LE(peak, 3);
    const float firstBack = scales[static_cast<size_t>(peak) + 1];
    // A third of the way back, ease-in has covered 1/9 of 0.15, giving about 1.133. The tolerance
    // is wider here because the turn need not fall exactly on a frame.
    EXPECT_NEAR(firstBack, 1.15f - 0.15f * Evaluate(Ease::InQuad, kFrame / 0.05f), 2e-2f);
}

TEST(BoardAnimation, ABlockMovedAgainBeforeItsRevealShowsItsTierOnTheLaterMovesTime) {
    BoardFixture f;
    f.Place({"2 2 . .", ". . . .", ". . . .", "1 1 . ."});
    BlockController* first = f.At(1, 0);   // 1 + 1 -> 2, moved again by the second move
    BlockController* second = f.At(1, 3);  // 2 + 2 -> 3, left alone by the second move
    f.board->MoveTileDirection(Direction::Left);
    f.game.Step(3);
    // Emptied so that the pop looked for below can only come from a reveal after the second move.
    Debug::ClearCaptured();
    f.board->MoveTileDirection(Direction::Upper);  // the first block climbs to (0, 2), no merge
    ASSERT_EQ(f.At(0, 2), first);
    ASSERT_EQ(f.At(0, 3), second);
    f.game.Step(6);  // 0.15 s after the first move
    EXPECT_EQ(second->GetShownTier(), 3);
    EXPECT_EQ(first->GetShownTier(), 1)
        << "revealed on the first move's time, which the second move replaced";
    EXPECT_TRUE(f.game.LogHas("BlockPopAnimation "));
    // Drops the second block's pop message, which would otherwise be taken for one from the first
    // block.
    Debug::ClearCaptured();
    f.game.Step(2);
    EXPECT_EQ(first->GetShownTier(), 1);
    f.game.Step(1);  // 0.15 s after the second move
    EXPECT_EQ(first->GetShownTier(), 2);
    EXPECT_FALSE(f.game.LogHas("BlockPopAnimation ")) << "the later move merged nothing: no pop";
    // Both blocks were still sliding when the second move came. The redirected one and the one
    // left alone must each come to rest on their own tile.
    f.game.RunFor(0.2);
    EXPECT_LT(glm::length(first->transform().localPosition() - f.board->GetTile(0, 2)->BlockLocalPosition()),
              1e-4f);
    EXPECT_LT(glm::length(second->transform().localPosition() - f.board->GetTile(0, 3)->BlockLocalPosition()),
              1e-4f);
}

TEST(BoardAnimation, AfterTheBoardWasHiddenAndShownAgainAMergeStillShowsOnTime) {
    BoardFixture f;
    f.Place({". . . .", ". . . .", ". . . .", "1 1 . 2"});
    f.board->MoveTileDirection(Direction::Left);  // 1 + 1 -> 2
    // Long enough for the first reveal to finish, so hiding the board tests the routine itself and
    // not a reveal cut short.
    f.game.RunFor(0.3);
    ASSERT_EQ(f.At(0, 0)->GetShownTier(), 2);
    // Hiding the board ends its routines, the waiting reveals with them.
    f.board->node().SetActive(false);
    f.game.Step(2);
    f.board->node().SetActive(true);
    f.game.Step(2);
    // No respawn follows a bare MoveTileDirection, so the row is now 2 2 . . and this block is the
    // one that will travel.
    BlockController* mover = f.At(1, 0);
    ASSERT_EQ(mover->GetTier(), 2);
    f.board->MoveTileDirection(Direction::Left);  // 2 + 2 -> 3
    f.game.Step(8);
    EXPECT_EQ(mover->GetShownTier(), 2);
    f.game.Step(1);
    EXPECT_EQ(mover->GetShownTier(), 3) << "the reveal did not come back with the board";
}

TEST(BoardAnimation, ASpawnGrowsFromNothingWithAnOvershootOverATenth) {
    BoardFixture f;
    f.board->RandomConstructBlock(1);
    ASSERT_EQ(f.board->GetLendBlockList().size(), 1u);
    BlockController* block = f.board->GetLendBlockList()[0];
    EXPECT_EQ(block->transform().localScale(), Vector3(0.0f));
    // Unlike a merge result, a new block shows its tier at once; only its scale starts from
    // nothing.
    EXPECT_EQ(block->GetShownTier(), 1);
    std::vector<float> scales;
    for (int frame = 1; frame <= 6; ++frame) {
        f.game.Step(1);
        scales.push_back(block->transform().localScale().x);
        // The last frame is left out here because it must be exactly 1, as checked after the loop.
        if (frame < 6) {
            EXPECT_NEAR(scales.back(), Evaluate(Ease::OutBack, frame * kFrame / 0.1f), 1e-3f) << frame;
        }
    }
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.0f);
    EXPECT_EQ(scales.back(), 1.0f);
}

TEST(BoardAnimation, ABlockReturnedMidSlideStopsAndWaitsInThePool) {
    BoardFixture f;
    f.Place({". . . .", ". . . .", ". . . .", ". . . 3"});
    BlockController* b = f.At(3, 0);
    f.board->MoveTileDirection(Direction::Left);
    f.game.Step(2);
    f.board->ClearAllRide();
    // Well past the end of both the slide and the reveal, so either of them, if still running,
    // would have moved the block or changed its shown tier.
    f.game.RunFor(0.3);
    EXPECT_EQ(b->transform().localPosition(), PlayBoardController::kPoolPosition);
    EXPECT_EQ(b->GetShownTier(), 0);
}

TEST(BoardAnimation, TheBoardRisesIntoViewOverOneAndAHalfSeconds) {
    BoardFixture f;
    Node* stage = f.board->_stageBaseObject;
    const float start = stage->transform.localPosition().y;
    f.board->MoveUpBoard();
    f.game.RunFor(0.75);
    // Half the time should give half the height, which holds for linear motion and for easing that
    // is symmetric about its middle.
    EXPECT_NEAR(stage->transform.localPosition().y, start + (3.5f - start) * 0.5f, 0.1f);
    f.game.RunFor(0.8);
    EXPECT_EQ(stage->transform.localPosition().y, 3.5f);
}
