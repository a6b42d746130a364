#pragma once
// The mission panel. Missions carry no rules in this game: the panel holds the parts a layout
// gives it and has no behaviour of its own; nothing opens it.

#include <vector>

#include "platform/Object.h"
#include "platform/SceneInstance.h"
#include "treasure/MissionItemUIController.h"
#include "ui/PanelController.h"

class Button;

class MissionUIController : public RegisteredInstance<MissionUIController, PanelController> {
  public:
    Ref<Button> _okButton;
    std::vector<Ref<MissionItemUIController>> _missionItem;
    Ref<Button> _infoButton;
    Ref<Node> _missionInfoObj;
    Ref<Button> _missionInfoButton;
};
