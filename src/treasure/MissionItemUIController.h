#pragma once
// One row of the mission panel. Missions carry no rules in this game: the row holds the parts a
// layout gives it and has no behaviour of its own.

#include <chrono>

#include "platform/Behaviour.h"
#include "platform/Object.h"

class Button;
class Image;
class SpriteChangeController;
class Text;

class MissionItemUIController : public Behaviour {
  public:
    int _itemIndex = 0;
    Ref<SpriteChangeController> _clearCheckImage;
    Ref<Node> _missionObj;
    Ref<Text> _missionNameText, _missionContentsText;
    Ref<Image> _progressGaugeImage;
    Ref<Text> _progressText;
    Ref<Node> _rewardObj;
    Ref<SpriteChangeController> _rewardIconImage;
    Ref<Text> _rewardCountText;
    Ref<Button> _collectRewardButton;
    Ref<Node> _refillObj;
    Ref<Button> _refillButton;
    Ref<Node> _remainTimeObj;
    Ref<Text> _remainTimeText;
    Ref<Button> _removeMissionButton;
    std::chrono::system_clock::time_point _refreshDate{};
    float _uiRefreshTime = 0.1f;
};
