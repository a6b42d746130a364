#pragma once
// The toast that would slide in when a mission is cleared. Missions carry no rules in this game,
// so nothing ever queues one: the toast remembers where the layout put it and stays there.
// One per layout that holds it, registered in `_instance` while its scene is loaded.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SceneInstance.h"

class ParticleEffect;
class RectTransform;
class Text;

class MissionToastUIController : public RegisteredInstance<MissionToastUIController> {
  public:

    void Start() override;

    // Does nothing: no mission is ever cleared.
    void PlayOnAction(int missionIndex);

    Ref<Text> _missionText;
    Ref<Node> _giftIconObj;
    Ref<ParticleEffect> _giftEffect;
    Ref<RectTransform> _localRectTransform;
    Vector2 _originPos{0, 0};
    Vector2 _giftIconOriginPos{0, 0};
    Ref<Node> _targetTransform;
    std::vector<int> _actionList;
    bool _isAction = false;
};
