#pragma once
// The start-boost offer before a game: spend one start-boost item to begin with a block of the
// highest building found so far in this country (at most the one below the landmark). Closing it
// starts a normal game. It opens when the session offers the boost. One per in-game scene,
// registered in `_instance` while it is loaded.

#include "board/PlayContext.h"
#include "board/PlayEvents.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Button;
class Image;
class Text;

class StartItemUIController : public RegisteredInstance<StartItemUIController, PanelController>,
                              public PlaySessionListener {
  public:
    static StartItemUIController& Create(Node& parent);
    // The session and screen it works with; it listens to the session.
    void SetPlayContext(const PlayContext& play);
    bool OnStartBoostOffered() override {
        SetOnUI();
        return true;
    }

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
    void MainUI(bool isOn);
    PlayContext _play;
};
