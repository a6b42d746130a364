#pragma once
// The in-game scene with a treasure hidden where the test wants it, for the found panel, the quiz
// and the treasure tutorial: the stored hunt is written and the treasure manager re-created from
// it (as a new run would), and blocks are put on the board straight from a layout.

#include <string>

#include "board/PlayTestKit.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "platform/ui/Text.h"
#include "story/AgnesUIController.h"
#include "treasure/QuizUIController.h"
#include "treasure/TreasureManager.h"

namespace TreasureKit {

inline constexpr const char* kQuizButton = "Canvas/Panels/FoundTreasureUI/Window/Button_Quiz";
inline constexpr const char* kO = "Canvas/Panels/QuizUI/Window/QuizObject/Answers/Button_O";
inline constexpr const char* kX = "Canvas/Panels/QuizUI/Window/QuizObject/Answers/Button_X";
inline constexpr const char* kWrongCard = "Canvas/Panels/QuizUI/Window/IncorrectObject";
inline constexpr const char* kWrongButton = "Canvas/Panels/QuizUI/Window/IncorrectObject/Button";
inline constexpr const char* kRightCard = "Canvas/Panels/QuizUI/Window/CorrectObject";
inline constexpr const char* kRightButton = "Canvas/Panels/QuizUI/Window/CorrectObject/Button";
inline constexpr const char* kItemCard = "Canvas/Panels/QuizUI/Window/ItemRewardObject";
inline constexpr const char* kItemButton = "Canvas/Panels/QuizUI/Window/ItemRewardObject/Button";

// The stored hunt of a live treasure, read back by a fresh manager. kind 0 holds items.
inline void HideTreasure(GameHarness& game, int country, int tier, int kind,
                         Enums::ItemType item = Enums::ItemType::ClearLowTier, int count = 1) {
    GameData::SetIsTreasure(true);
    GameData::SetStartDateTime(TreasureManager::Now());
    GameData::SetTreasureCountry(country);
    GameData::SetTreasureTier(tier);
    GameData::SetTreasureIsCollection(kind != 0);
    if (kind != 0)
        GameData::SetTreasureRewardCollectionType(kind);
    else
        GameData::SetTreasureRewardItemType(item, count);
    GameData::SetIsTreasureClear(false);
    if (TreasureManager::_instance) {
        Node::Destroy(TreasureManager::_instance->node());
        game.Step();
    }
    TreasureManager::GetSharedInstance();
}

// Empties the board and puts `rows` on it (top row first), with no animation.
inline void PlaceBoard(PlayFixture& f, const Rows& rows) {
    f.board().ClearAllRide();
    const auto snapshot = ParseRows(rows);
    for (size_t k = 0; k < snapshot.size(); ++k) {
        if (snapshot[k] == 0) continue;
        f.board().PlaceBlock(static_cast<int>(k / 4), static_cast<int>(k % 4), snapshot[k]);
    }
    // The session takes the next swipe once it stands.
    f.game.RunUntil([&f] { return f.session().IsInputEnable() && !f.session().IsTurnRunning(); }, 2);
}

inline std::string Label(const GameHarness& game, const std::string& path) {
    Node* node = game.Find(path);
    auto* text = node ? node->GetComponent<Text>() : nullptr;
    return text ? text->text : std::string("<missing " + path + ">");
}

inline std::string Localized(std::string_view id) {
    return LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or("<no text " +
                                                                                    std::string(id) + ">");
}

inline bool QuizShown() {
    auto* quiz = QuizUIController::_instance.Get();
    return quiz && quiz->IsPanelShown();
}

inline bool AgnesAsks() {
    return AgnesUIController::_instance && AgnesUIController::_instance->node().activeSelf();
}

}  // namespace TreasureKit
