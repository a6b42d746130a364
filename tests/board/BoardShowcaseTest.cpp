/*
 * Builds a showcase board from a setting string and checks what ends up on the real board. Each
 * case runs in its own harness with reset progress, and Build must succeed before the board
 * singleton is read. Unknown and empty settings must return false.
 */
#include <gtest/gtest.h>

#include "board/PlayBoardController.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "platform/Debug.h"
#include "scenes/BoardShowcase.h"

TEST(BoardShowcase, PutsEveryTierOfACountryOrEveryLandmarkOnTheBoard) {
    struct Case {
        const char* setting;
        size_t blocks, landmarks;
        int highestTier;
    };
    const Case cases[] = {{"board:UK", 16, 0, 16},
                          {"board:Egypt", 11, 0, 11},
                          {"board:USA", 15, 0, 15},
                          {"landmarks", 0, 8, 0}};
    for (const auto& c : cases) {
        GameHarness game;
        GameData::ResetData();
        ASSERT_TRUE(BoardShowcase::Build(c.setting)) << c.setting;
        PlayBoardController* board = PlayBoardController::_instance.Get();
        ASSERT_TRUE(board);
        EXPECT_EQ(board->GetLendBlockList().size(), c.blocks) << c.setting;
        EXPECT_EQ(board->GetCurrentMaxTier(), c.highestTier) << c.setting;
        // The landmarks case lends no blocks, so tile (3, 3) is read only where a tier is expected
        // there.
        if (c.highestTier > 0) {
            EXPECT_EQ(board->GetTile(3, 3)->GetBlock()->GetTier(), c.highestTier);
        }
        size_t landmarks = 0;
        // rfind with position 0 matches only at the start of the name, so other children of the
        // anchor add 0.
        for (const auto& child : board->_tileAnchor->children())
            landmarks += child->name().rfind("Landmark_", 0) == 0;
        EXPECT_EQ(landmarks, c.landmarks) << c.setting;
    }
    GameHarness game;
    EXPECT_FALSE(BoardShowcase::Build("board:Atlantis"));
    EXPECT_TRUE(game.LogHas("showcase: no country named Atlantis"));
    EXPECT_FALSE(BoardShowcase::Build(""));
}
