#include "treasure/MissionMainUIController.h"

#include "platform/Tween.h"
#include "platform/ui/Text.h"

void MissionMainUIController::Start() {
    StartRoutine(ShowMissionList(), "ShowMissionList");
}

Routine MissionMainUIController::ShowMissionList() {
    for (const Ref<Text>& line : _missionList) {
        if (Text* text = line.Get()) text->color = {1, 1, 1, 0};
    }
    for (const Ref<Node>& mark : _clearList) {
        if (Node* node = mark.Get()) node->SetActive(false);
    }
    co_await Wait(kStartDelay);
    for (size_t i = 0; i < _missionList.size(); ++i) {
        if (Text* text = _missionList[i].Get()) Tween::Color(*text, {1, 1, 1, 1}, kFadeSeconds);
        if (i + 1 < _missionList.size()) co_await Wait(kLineInterval);
    }
}
