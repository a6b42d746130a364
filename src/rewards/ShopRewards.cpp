/*
 * Turns a draw of 0 to 99 into a reward by finding the first table row whose limit lies above it,
 * and tells from two times whether the daily gift is due.
 */
#include "rewards/ShopRewards.h"

#include <algorithm>
#include <array>

namespace {

// Draws below `upTo` give the row's reward; the rows cover 0 to 99 in order.
struct Row {
    int upTo;
    Enums::ItemType type;
    int count;
};

using ItemType = Enums::ItemType;

// Each row's chance is its limit less the one before: 20, 15 and 5 % for one, two and three
// TierUp. Limits must rise and end at 100.
constexpr std::array kFreeGift{
    Row{20, ItemType::TierUp, 1},       Row{35, ItemType::TierUp, 2},       Row{40, ItemType::TierUp, 3},
    Row{60, ItemType::ClearLowTier, 1}, Row{75, ItemType::ClearLowTier, 2}, Row{80, ItemType::ClearLowTier, 3},
    Row{95, ItemType::StartBoost, 1},   Row{100, ItemType::StartBoost, 2},
};

constexpr std::array kVideo{
    Row{21, ItemType::TierUp, 1},       Row{33, ItemType::TierUp, 2},       Row{37, ItemType::TierUp, 3},
    Row{39, ItemType::TierUp, 4},       Row{40, ItemType::TierUp, 5},       Row{61, ItemType::ClearLowTier, 1},
    Row{73, ItemType::ClearLowTier, 2}, Row{77, ItemType::ClearLowTier, 3}, Row{79, ItemType::ClearLowTier, 4},
    Row{80, ItemType::ClearLowTier, 5}, Row{95, ItemType::StartBoost, 1},   Row{99, ItemType::StartBoost, 2},
    Row{100, ItemType::StartBoost, 3},
};

// A draw of 39 is below 40 but not 35, so the free gift gives three TierUp; the same draw gives
// five from the video table.
template <std::size_t N>
RewardItem Pick(const std::array<Row, N>& table, int r) {
    r = std::clamp(r, 0, 99);
    for (const Row& row : table) {
        if (r < row.upTo) return RewardItem(row.type, row.count);
    }
    return RewardItem(table.back().type, table.back().count);
}

}  // namespace

RewardItem ShopRewards::FreeGift(int r) { return Pick(kFreeGift, r); }

RewardItem ShopRewards::Video(int r) { return Pick(kVideo, r); }

// Exactly 24 hours counts as due, and 47 hours still makes just one day.
bool ShopRewards::IsFreeGiftAvailable(DateTime lastGift, DateTime now) {
    // Whole days, truncated: a gift 23 h 59 min ago, or one in the future, is not due.
    return std::chrono::duration_cast<std::chrono::hours>(now - lastGift).count() / 24 >= 1;
}

const char* ShopRewards::ItemTypeName(Enums::ItemType type) {
    const char* name = Enums::ItemTypeName(type);
    return *name ? name : "Unknown";
}
