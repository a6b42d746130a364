#include "board/TileController.h"

#include "board/BlockController.h"

namespace {
// A block stands this far above the tile it is placed on.
constexpr Vector3 kBlockOffset{0.0f, 0.2f, 0.0f};
}  // namespace

void TileController::PutBlockOnTile(BlockController& block) const {
    block.transform().SetLocalPosition(BlockLocalPosition());
}

void TileController::SetNearbyTile(Direction dir, TileController* tile) {
    if (dir == Direction::None) return;
    _nearbyTile[static_cast<size_t>(dir)] = tile;
}

TileController* TileController::GetNearbyTile(Direction dir) const {
    if (dir == Direction::None) return nullptr;
    return _nearbyTile[static_cast<size_t>(dir)];
}

Vector3 TileController::BlockLocalPosition() const {
    return transform().localPosition() + kBlockOffset;
}
