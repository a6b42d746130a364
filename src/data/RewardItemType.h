#pragma once
// An item reward of a treasure: which item and how many. A plain value, copied freely.

#include "data/Enums.h"

class RewardItemType {
  public:
    RewardItemType(Enums::ItemType type, int count) : itemType(type), itemCount(count) {}

    Enums::ItemType GetItemType() const { return itemType; }
    int GetItemCount() const { return itemCount; }

    Enums::ItemType itemType;
    int itemCount;
};
