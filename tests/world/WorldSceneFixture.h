#pragma once
// A world scene opened from a prepared profile, with a wall clock the test moves, and the hooks
// into later screens emptied.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "harness/GameHarness.h"
#include "treasure/FakeWallClock.h"

class WorldManager;
class WorldMainUIController;

class WorldSceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the profile through `profile`, then loads the world scene and runs its first frame.
    void Open(const std::function<void()>& profile);
    // A player who has cleared up to `clear` (−1 for none), with the story and tutorials past and
    // no unfinished board.
    static void Progress(int clear, bool clearAction = false);
    // Re-creates the treasure manager from the stored hunt, as a new run would.
    void RestartTreasure();
    // Opens the world of a player who has cleared up to India with a hunt just begun: Egypt's
    // tier 9 hides two tier-ups.
    void OpenWithLiveTreasure();

    WorldManager& world() const;
    WorldMainUIController& screen() const;
    // The text of a label by node path, "" when missing.
    std::string TextAt(std::string_view path) const;
    bool Shown(std::string_view path) const;
    std::string Localized(std::string_view id) const;
    // The phase the treasure tutorial's overlay shows, nothing while it is hidden.
    std::optional<Enums::TreasureTutorialType> TutorialPhase() const;

    GameHarness game;
    FakeWallClock clock;
    double openedAt = 0;
};
