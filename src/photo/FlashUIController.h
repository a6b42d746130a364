#pragma once
// The camera's white flash over the whole screen: full white at once, fading out after the
// shutter. Parked out of sight between flashes. One per in-game scene, reached through `_instance`.

#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class Image;
class Node;

class FlashUIController : public RegisteredInstance<FlashUIController> {
  public:
    static constexpr float kFadeDelay = 0.05f, kFadeSeconds = 0.5f;

    static FlashUIController& Create(Node& parent);

    void Start() override;

    void SetOnUI();
    void CloseUI();

    Image* _flashImage = nullptr;

  private:
    Routine FlashCoroutine();
};
