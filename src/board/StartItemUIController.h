#pragma once
// The start-boost offer before a game: spend one start-boost item to begin with a block of the
// highest building found so far in this country (at most the one below the landmark). Closing it
// starts a normal game. One per in-game scene, reached through `_instance` while it is loaded.

#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Button;
class Image;
class Text;

class StartItemUIController : public PanelController {
  public:
    static inline SceneInstance<StartItemUIController> _instance;

    static StartItemUIController& Create(Node& parent);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetOnUI();
    void SetOnOffUI(bool isOn);
    void CloseUI();
    void BackButtonEvent() { CloseUI(); }
    // The tier the boost adds in the selected country, and the building index the offer shows.
    static int BoostTier();

    Button* _closeButton = nullptr;
    Button* _useButton = nullptr;
    Image* _buildingImage = nullptr;
    Text* _scriptText = nullptr;
    Text* _itemCountText = nullptr;
    Text* _usedItemCountText = nullptr;

  private:
    void UseButtonEvent();
    void RefreshCount();
};
