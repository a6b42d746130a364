#pragma once
// A board in the in-game scene's shape for the board's tests: the harness running, a fresh
// progress record, the played country set, the board built from its prefab and set up 4 x 4.
// Boards are written as four rows from the top (y = 3) down, "." for an empty tile.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/EffectManager.h"
#include "platform/ParticleEffect.h"
#include "board/PlaySceneManager.h"
#include "board/TutorialUIController.h"
#include "board/PlayBoardController.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "platform/Debug.h"
#include "platform/Tween.h"
#include "treasure/TreasureManager.h"

using Rows = std::array<std::string, 4>;

// "1 1 . 2" per row, top row first, to and from the board.
inline std::vector<int> ParseRows(const Rows& rows) {
    std::vector<int> snapshot(16, 0);
    for (int r = 0; r < 4; ++r) {
        std::istringstream in(rows[static_cast<size_t>(r)]);
        const int y = 3 - r;
        for (int x = 0; x < 4; ++x) {
            std::string token;
            in >> token;
            snapshot[static_cast<size_t>(x * 4 + y)] = token == "." ? 0 : std::stoi(token);
        }
    }
    return snapshot;
}

inline std::string FormatSnapshot(const std::vector<int>& snapshot) {
    std::string out;
    for (int y = 3; y >= 0; --y) {
        for (int x = 0; x < 4; ++x) {
            const int t = snapshot[static_cast<size_t>(x * 4 + y)];
            out += (t == 0 ? std::string(".") : std::to_string(t)) + (x < 3 ? " " : "");
        }
        out += y > 0 ? " / " : "";
    }
    return out;
}

class BoardFixture {
  public:
    explicit BoardFixture(Enums::Country country = Enums::Country::UK, HarnessOptions options = {},
                          bool resetProgress = true)
        // The board stands alone here: no title scene to take the stage away.
        : game([&] {
              options.bareScenes = true;
              return std::move(options);
          }()) {
        if (resetProgress) GameData::ResetData();
        GameData::SetSelectedCountry(country);
        // Kept across loads: the title scene the harness boots into moves on to other scenes.
        scene = &Node::Create("InGame");
        Node::DontDestroyOnLoad(*scene);
        board = &PlayBoardController::Create(*scene);
        board->InitBoard(4);
        board->_onSoundPlayed = [this](std::string_view path) { ++sounds[std::string(path)]; };
    }

    // Puts blocks on the board straight from a layout, no animation, no found-tier record.
    void Place(const Rows& rows) {
        const auto snapshot = ParseRows(rows);
        for (size_t k = 0; k < snapshot.size(); ++k) {
            if (snapshot[k] == 0) continue;
            board->PlaceBlock(static_cast<int>(k / 4), static_cast<int>(k % 4), snapshot[k]);
        }
    }
    std::string Layout() const { return FormatSnapshot(board->GetSnapshot()); }
    BlockController* At(int x, int y) const { return board->GetTile(x, y)->GetBlock(); }

    // The play session's turn: move, let the slides run, respawn if anything moved, end the turn.
    bool Turn(Direction dir, int respawnTier = 1) {
        board->MoveTileDirection(dir);
        const bool moved = board->_moveCount > 0;
        board->_moveCount = 0;
        game.RunFor(0.15);
        if (moved) board->Respawn(respawnTier);
        board->EndTurn(moved);
        return moved;
    }

    // The scene's other objects the board calls, real ones, added by the tests that watch them.
    EffectManager& AddEffects() { return EffectManager::Create(*scene); }
    PlaySceneManager& AddSession() {
        auto& session = Node::Create("PlaySceneManager", scene).AddComponent<PlaySceneManager>();
        PlayContext play;
        play.board = board;
        session.SetPlayContext(play);
        session.SetOnOffInput(true);
        return session;
    }
    // A treasure hidden on `tier` of `country` now, as the stored hunt puts it back.
    TreasureManager& HideTreasure(int country, int tier, bool isCollection, bool cleared = false) {
        GameData::SetIsTreasure(true);
        GameData::SetStartDateTime(TreasureManager::Now());
        GameData::SetTreasureCountry(country);
        GameData::SetTreasureTier(tier);
        GameData::SetTreasureIsCollection(isCollection);
        GameData::SetIsTreasureClear(cleared);
        return TreasureManager::GetSharedInstance();
    }

    GameHarness game;
    Node* scene = nullptr;
    PlayBoardController* board = nullptr;
    std::map<std::string, int> sounds;
};

// Every board invariant that holds between turns; the failure names the first that breaks.
inline ::testing::AssertionResult BoardIsSettled(PlayBoardController& board) {
    auto& pool = board.GetBlockList();
    auto& lent = board.GetLendBlockList();
    if (pool.size() + lent.size() != 16) return ::testing::AssertionFailure() << "not 16 blocks";
    const int landmark = Constants::GetCountryLandmarkTier(GameData::GetSelectedCountryIndex());
    std::map<BlockController*, int> seen;
    for (auto* b : pool) ++seen[b];
    for (auto* b : lent) ++seen[b];
    for (auto& [b, n] : seen) {
        if (n != 1) return ::testing::AssertionFailure() << "a block is in " << n << " places";
    }
    if (seen.size() != 16)
        return ::testing::AssertionFailure() << "only " << seen.size() << " distinct blocks";
    for (auto* b : pool) {
        if (b->GetTier() != 0)
            return ::testing::AssertionFailure() << "a pooled block has tier " << b->GetTier();
    }
    int onTiles = 0;
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            TileController* tile = board.GetTile(x, y);
            BlockController* b = tile->GetBlock();
            if (!b) continue;
            ++onTiles;
            if (std::find(lent.begin(), lent.end(), b) == lent.end())
                return ::testing::AssertionFailure()
                       << "tile " << x << "," << y << " holds a block that is not lent";
            if (b->GetTile() != tile)
                return ::testing::AssertionFailure()
                       << "the block on " << x << "," << y << " thinks it stands elsewhere";
            if (b->GetTier() < 1 || b->GetTier() > landmark)
                return ::testing::AssertionFailure() << "tier " << b->GetTier() << " on " << x << "," << y;
            if (b->GetIsMerged() || b->GetTargetTile())
                return ::testing::AssertionFailure() << "per-move state left on " << x << "," << y;
        }
    }
    if (onTiles != static_cast<int>(lent.size()))
        return ::testing::AssertionFailure() << lent.size() << " lent blocks but " << onTiles << " on tiles";
    return ::testing::AssertionSuccess();
}
