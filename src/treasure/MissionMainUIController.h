#pragma once
// The mission list of a screen layout. Missions carry no rules in this game: the list only fades
// its lines in, one after another, when its scene starts, and shows none of its clear marks.
// One per layout that holds it, registered in `_instance` while its scene is loaded.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Object.h"
#include "platform/SceneInstance.h"

class Text;

class MissionMainUIController : public RegisteredInstance<MissionMainUIController> {
  public:
    static constexpr double kStartDelay = 0.3;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr double kLineInterval = 0.5;

    void Start() override;

    // Set by the layout: one line and one clear mark per mission.
    std::vector<Ref<Text>> _missionList;
    std::vector<Ref<Node>> _clearList;

  private:
    Routine ShowMissionList();
};
