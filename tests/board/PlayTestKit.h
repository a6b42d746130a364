#pragma once
// The in-game scene from a prepared profile for the play session's scenario tests: the app boots
// headless, the progress record is set as a returning player's (tutorials and opening story seen),
// an optional saved board is put in the snapshot store, and the real "InGameScene" is loaded.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "board/BoardTestKit.h"
#include "board/InGameCameraController.h"
#include "board/NoMoreMoveUIController.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "board/PlaySceneUIController.h"
#include "board/ResultUIController.h"
#include "board/StartItemUIController.h"
#include "data/GameData.h"
#include "harness/GameHarness.h"
#include "harness/StoredProgress.h"
#include "platform/Camera.h"
#include "platform/SceneManager.h"
#include "fakes/FakeServices.h"
#include "platform/ui/Button.h"

struct PlayProfile {
    Enums::Country country = Enums::Country::France;
    Enums::Country clear = Enums::Country::UK;
    int foundTier = 5;               // in the played country
    std::optional<Rows> savedBoard;  // a board left mid-game, resumed at the start
    int tierUpItems = 3, cleanerItems = 3, startBoostItems = 3;
    // Arrive from the world screen's continue offer: straight to the board, no start-boost offer.
    bool continuous = true;
    // Further progress written after the profile, before the scene loads.
    std::function<void()> andThen;
};

class PlayFixture {
  public:
    explicit PlayFixture(PlayProfile profile = {}, HarnessOptions options = {}) : game(std::move(options)) {
        game.Step(2);  // the title scene's start-up loads the progress
        Prepare(profile);
        SceneManager::LoadScene("InGameScene");
        game.Step(2);
    }
    ~PlayFixture() {
    }

    static void Prepare(const PlayProfile& profile) {
        GameData::ResetData();
        GameData::SetIsTermAgree(true);
        GameData::SetIsPlayTutorialClear(true);
        GameData::SetIsTreasureTutorialClear(true);
        GameData::SetCutSceneCount(4);
        GameData::SetIsFirstPlay(true);
        GameData::SetSelectedCountry(profile.country);
        GameData::SetClearCountry(profile.clear);
        GameData::SetCountryFoundTier(profile.country, profile.foundTier);
        PlayerStatistics items = GameData::GetPlayerStatistics();
        items._magicStickItemCount = profile.tierUpItems;
        items._clearLowTierItemCount = profile.cleanerItems;
        items._startBoostItemCount = profile.startBoostItems;
        LoadStoredProgress(items);
        GameData::SetIsContinuousPlay(profile.continuous);
        GameData::ClearPrevData();
        if (profile.savedBoard) GameData::AddPrevData(ParseRows(*profile.savedBoard));
        if (profile.andThen) profile.andThen();
        GameData::SaveData(false);
    }

    PlayBoardController& board() const { return *PlayBoardController::_instance.Get(); }
    PlaySceneManager& session() const { return *PlaySceneManager::_instance.Get(); }
    PlaySceneUIController& screen() const { return *PlaySceneUIController::_instance.Get(); }

    // Until the board stands and takes swipes.
    bool WaitForBoard(double seconds = 5) {
        return game.RunUntil(
            [] {
                return PlaySceneManager::_instance && PlaySceneManager::_instance->IsInputEnable() &&
                       PlayBoardController::_instance &&
                       !PlayBoardController::_instance->GetLendBlockList().empty();
            },
            seconds);
    }
    // A key press and the whole turn after it.
    void KeyTurn(KeyCode key) {
        game.Key(key);
        game.RunUntil([this] { return !session().IsTurnRunning(); }, 2);
        game.Step();
    }
    std::string Layout() const { return FormatSnapshot(board().GetSnapshot()); }
    bool Shown(const char* path) const {
        Node* node = game.Find(path);
        return node && node->activeInHierarchy() && node->transform.localPosition() == Vector3(0, 0, 0);
    }
    bool Visible(const char* path) const {
        Node* node = game.Find(path);
        return node && node->activeInHierarchy();
    }
    bool Interactable(const char* path) const {
        Node* node = game.Find(path);
        auto* button = node ? node->GetComponent<Button>() : nullptr;
        return button && button->IsInteractable();
    }
    // A press and release on the board tile (x, y), at its centre on screen.
    void TapTile(int x, int y) {
        Camera* camera = Camera::main();
        const Vector3 p = camera->WorldToScreenPoint(board().GetTile(x, y)->transform().position());
        Input::Queue({Input::EventType::PointerDown, {p.x, p.y}});
        game.Step();
        Input::Queue({Input::EventType::PointerUp, {p.x, p.y}});
        game.Step();
    }
    // Sum of 2^tier over the board: a merge keeps it, a spawn of tier t adds 2^t.
    int Weight() const {
        int sum = 0;
        for (int t : board().GetSnapshot()) sum += t > 0 ? (1 << t) : 0;
        return sum;
    }

    GameHarness game;
};

// The turns the board reports ending, and how many of them moved something.
struct TurnCounter : BoardListener {
    explicit TurnCounter(PlayBoardController& board) : board(&board) { board.AddListener(*this); }
    ~TurnCounter() {
        if (auto* b = board.Get()) b->RemoveListener(*this);
    }
    TurnCounter(const TurnCounter&) = delete;
    TurnCounter& operator=(const TurnCounter&) = delete;
    void OnTurnEnd(const TurnEnd& turn) override {
        ++ended;
        moved += turn.moved ? 1 : 0;
    }
    Ref<PlayBoardController> board;
    int ended = 0, moved = 0;
};

// A full board without two equal neighbours: no move remains.
inline const Rows kStuckBoard = {"1 2 1 2", "2 1 2 1", "1 2 1 2", "2 1 2 4"};
