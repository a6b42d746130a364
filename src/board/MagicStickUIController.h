#pragma once
// Confirms a tier-up of a high building (tier 10 and up), which costs several tier-up items: shows
// the building now and after the raise, the stock and the price. It opens when the session asks
// for the confirmation. One per in-game scene, registered in `_instance` while it is loaded.

#include "board/PlayContext.h"
#include "board/PlayEvents.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class BlockController;
class Button;
class Image;
class Text;

class MagicStickUIController : public RegisteredInstance<MagicStickUIController, PanelController>,
                               public PlaySessionListener {
  public:
    static MagicStickUIController& Create(Node& parent);
    // The board, session and screen it works with; it listens to the session.
    void SetPlayContext(const PlayContext& play);
    bool OnTierUpConfirmAsked(BlockController& block) override {
        SetOnUI(&block);
        return true;
    }
    // The price in tier-up items of raising a block of `tier`.
    static int UseCount(int tier);

    void Start() override;
    void OnDestroy() override;

    void SetOnUI(BlockController* block);
    void SetOnOffUI(bool isOn);
    void CloseUI();
    void BackButtonEvent() { CloseUI(); }

    Image* _prevImage = nullptr;
    Image* _tierUpImage = nullptr;
    Text* _itemCount = nullptr;
    Text* _usedItemCount = nullptr;
    Button* _useButton = nullptr;
    Button* _closeButton = nullptr;
    int _useCount = 1;
    Ref<BlockController> _block;

  private:
    void UseButtonEvent();
    PlayContext _play;
};
