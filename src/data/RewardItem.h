#pragma once
// An item reward of the free gift or a rewarded video: which item and how many. A plain value.

#include "data/Enums.h"

struct RewardItem {
    RewardItem(Enums::ItemType type, int count) : _itemType(type), _count(count) {}

    Enums::ItemType _itemType;
    int _count;
};
