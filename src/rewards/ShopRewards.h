#pragma once
// The shop's rules as values: what the free gift and a watched video give for a draw r of 0 to 99,
// and whether the daily free gift is due. No state, no nodes.

#include <chrono>

#include "data/RewardItem.h"

class ShopRewards {
  public:
    using DateTime = std::chrono::system_clock::time_point;

    // Magic sticks 40 %, cleaners 40 % (1 to 3 of either), start boosts 20 % (1 or 2).
    static RewardItem FreeGift(int r);
    // Magic sticks 40 %, cleaners 40 % (1 to 5 of either), start boosts 20 % (1 to 3).
    static RewardItem Video(int r);
    // At least one whole day since the last gift or video reward. A time ahead of `now` (a clock
    // turned back) keeps the gift away until a day after that time.
    static bool IsFreeGiftAvailable(DateTime lastGift, DateTime now);
    static const char* ItemTypeName(Enums::ItemType type);
};
