#pragma once
// Confirms a tier-up of a high building (tier 10 and up), which costs several tier-up items: shows
// the building now and after the raise, the stock and the price. One per in-game scene, reached
// through `_instance` while it is loaded.

#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class BlockController;
class Button;
class Image;
class Text;

class MagicStickUIController : public PanelController {
  public:
    static inline SceneInstance<MagicStickUIController> _instance;

    static MagicStickUIController& Create(Node& parent);
    // The price in tier-up items of raising a block of `tier`.
    static int UseCount(int tier);

    void Awake() override;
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
};
