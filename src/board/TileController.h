#pragma once
// One cell of the board: the block standing on it and its four neighbours. Made from the tile
// template by the board when the board is set up, and lives as long as the board's scene.

#include <array>

#include "board/BlockController.h"
#include "board/Direction.h"
#include "platform/Behaviour.h"

class TileController : public Behaviour {
  public:
    // Puts `block` on this tile (none only empties it); with isSetPos the block jumps onto the tile.
    void SetBlock(BlockController* block, bool isSetPos);
    BlockController* GetBlock() const { return _block; }
    // The tier of the block on it, 0 when there is none: read without a branch on whether there is
    // one, which no predictor learns on a board of random games.
    int GetBlockTier() const { return *_blockTier; }
    void SetNearbyTile(Direction dir, TileController* tile);
    // Null at the edge of the board (and for None).
    TileController* GetNearbyTile(Direction dir) const;

    // Where a block stands on this tile, in the parent's space of the tile.
    Vector3 BlockLocalPosition() const;

  private:
    void PutBlockOnTile(BlockController& block) const;

    static inline const int kNoTier = 0;

    std::array<TileController*, 4> _nearbyTile{};
    BlockController* _block = nullptr;
    const int* _blockTier = &kNoTier;  // the block's own tier, or kNoTier
};

inline void TileController::SetBlock(BlockController* block, bool isSetPos) {
    _block = block;
    _blockTier = block ? &block->_tier : &kNoTier;
    if (!block) return;
    block->_tile = this;
    if (isSetPos) PutBlockOnTile(*block);
}
