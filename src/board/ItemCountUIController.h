#pragma once
// Shows the items just received (the shop's gifts and videos): one icon per item type with "+n",
// laid out in a centred row. The caller adds the items before it opens. One per in-game scene,
// reached through `_instance` while it is loaded.

#include <array>
#include <vector>

#include "data/RewardItem.h"
#include "ui/PanelController.h"
#include "platform/SceneInstance.h"

class Button;

class ItemCountUIController : public RegisteredInstance<ItemCountUIController, PanelController> {
  public:
    static constexpr float kItemSpacing = 160.0f;

    static ItemCountUIController& Create(Node& parent);

    void Start() override;

    void SetOnUI(const std::vector<RewardItem>& rewards);
    void CloseUI();
    void BackButtonEvent() { CloseUI(); }

    Button* _closeButton = nullptr;
    // Indexed by item type; each has "CountBgImage/Text" and "ItemGetEffect".
    std::array<Node*, 4> _itemObj{};
};
