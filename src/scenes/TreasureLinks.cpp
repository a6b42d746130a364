#include "scenes/TreasureLinks.h"

#include <string>

#include "app/LoadingUIController.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneUIController.h"
#include "story/AgnesUIController.h"
#include "world/WorldMainUIController.h"
#include "world/WorldManager.h"

namespace TreasureLinks {

namespace {

void ShowLoading() {
    if (LoadingUIController::_instance) LoadingUIController::_instance->SetOnUI();
}

// A call on the play screen while it is there.
template <class Method>
auto OnScreen(Ref<PlaySceneUIController> screen, Method method) {
    return [screen, method](auto... args) {
        if (screen) (screen.Get()->*method)(args...);
    };
}

}  // namespace

TreasureScreenLinks InGame(const PlayContext& play, Ref<AgnesUIController> agnes) {
    TreasureScreenLinks links;
    links.setOnOffMainUI = OnScreen(play.screen, &PlaySceneUIController::SetOnOffMainUI);
    links.setTreasureUI = OnScreen(play.screen, &PlaySceneUIController::SetTreasureUI);
    links.setTreasureObjectHighLight = OnScreen(play.screen, &PlaySceneUIController::SetTreasureObjectHighLight);
    links.setCollectionHighLight = OnScreen(play.screen, &PlaySceneUIController::SetCollectionHighLight);
    links.refreshItemCount = OnScreen(play.screen, &PlaySceneUIController::RefreshItemCount);
    links.setTreasureEffectOnOff = [board = play.board](bool on) {
        if (board) board->SetTreasureEffectOnOff(on);
    };
    links.treasureBlockPosition = [board = play.board]() -> std::optional<Vector3> {
        if (board) return board->GetTreasrueTutorialTileBlockPosition();
        return std::nullopt;
    };
    links.askAgnes = [agnes](std::string_view text) {
        if (agnes) agnes->SetAgensUIWithButton(text);
    };
    links.showLoading = ShowLoading;
    return links;
}

TreasureScreenLinks World(Ref<WorldMainUIController> screen, Ref<WorldManager> globe) {
    TreasureScreenLinks links;
    links.refreshWorldTreasureUI = [screen] {
        if (screen) screen->SetTreasureUI();
    };
    links.showUkOnWorld = [screen, globe] {
        if (globe) globe->SetFocusingCountry(Enums::Country::UK);
        if (screen) screen->SetTreasureTutorialCountryButtonState();
    };
    links.showLoading = ShowLoading;
    return links;
}

}  // namespace TreasureLinks
