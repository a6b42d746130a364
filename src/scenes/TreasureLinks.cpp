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

// A call on the play screen, when the scene has one.
template <class Method, class... Args>
void OnScreen(Method method, Args... args) {
    if (auto* screen = PlaySceneUIController::_instance.Get()) (screen->*method)(args...);
}

}  // namespace

TreasureScreenLinks InGame() {
    TreasureScreenLinks links;
    links.setOnOffMainUI = [](bool on) { OnScreen(&PlaySceneUIController::SetOnOffMainUI, on); };
    links.setTreasureUI = [](bool on) { OnScreen(&PlaySceneUIController::SetTreasureUI, on); };
    links.setTreasureObjectHighLight = [](bool on) {
        OnScreen(&PlaySceneUIController::SetTreasureObjectHighLight, on);
    };
    links.setCollectionHighLight = [](bool on) {
        OnScreen(&PlaySceneUIController::SetCollectionHighLight, on);
    };
    links.refreshItemCount = [] { OnScreen(&PlaySceneUIController::RefreshItemCount); };
    links.setTreasureEffectOnOff = [](bool on) {
        if (auto* board = PlayBoardController::_instance.Get()) board->SetTreasureEffectOnOff(on);
    };
    links.treasureBlockPosition = []() -> std::optional<Vector3> {
        if (auto* board = PlayBoardController::_instance.Get())
            return board->GetTreasrueTutorialTileBlockPosition();
        return std::nullopt;
    };
    links.askAgnes = [](std::string_view text) {
        if (auto* agnes = AgnesUIController::_instance.Get()) agnes->SetAgensUIWithButton(text);
    };
    links.showLoading = ShowLoading;
    return links;
}

TreasureScreenLinks World() {
    TreasureScreenLinks links;
    links.refreshWorldTreasureUI = [] {
        if (auto* screen = WorldMainUIController::_instance.Get()) screen->SetTreasureUI();
    };
    links.showUkOnWorld = [] {
        if (auto* world = WorldManager::_instance.Get()) world->SetFocusingCountry(Enums::Country::UK);
        if (auto* screen = WorldMainUIController::_instance.Get())
            screen->SetTreasureTutorialCountryButtonState();
    };
    links.showLoading = ShowLoading;
    return links;
}

}  // namespace TreasureLinks
