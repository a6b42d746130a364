#pragma once
// What the treasure's panels ask of the screens around them: the play screen, the board, the world
// screen, Agnes's question and the loading overlay. Those screens stand above the treasure in the
// order of the folders (they read the treasure manager), so the scene that holds both wires these
// calls when it builds the panels; one left empty does nothing. A plain value, copied freely.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/Math.h"

struct TreasureScreenLinks {
    // The play screen (PlaySceneUIController).
    std::function<void(bool isOn)> setOnOffMainUI;
    std::function<void(bool isOn)> setTreasureUI;
    std::function<void(bool isOn)> setTreasureObjectHighLight;
    std::function<void(bool isOn)> setCollectionHighLight;
    std::function<void()> refreshItemCount;
    // The board (PlayBoardController): its treasure effect, and where the treasure's block stands.
    std::function<void(bool isOn)> setTreasureEffectOnOff;
    std::function<std::optional<Vector3>()> treasureBlockPosition;
    // The world screen: its treasure notice, and the globe and name turned to the UK.
    std::function<void()> refreshWorldTreasureUI;
    std::function<void()> showUkOnWorld;
    // Agnes asks whether to go back to the world, with this text.
    std::function<void(std::string_view text)> askAgnes;
    std::function<void()> showLoading;

    template <class... Args, class F>
    static void Call(const F& fn, Args&&... args) {
        if (fn) fn(std::forward<Args>(args)...);
    }
};
