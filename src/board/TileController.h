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
    void SetNearbyTile(Direction dir, TileController* tile);
    // Null at the edge of the board (and for None).
    TileController* GetNearbyTile(Direction dir) const;

    // Where a block stands on this tile, in the parent's space of the tile.
    Vector3 BlockLocalPosition() const;
    // The tile's entry in the board's model (x * size + y); -1 before the board places it.
    int GetBoardIndex() const { return _boardIndex; }
    void SetBoardIndex(int index) { _boardIndex = index; }

  private:
    void PutBlockOnTile(BlockController& block) const;


    std::array<TileController*, 4> _nearbyTile{};
    BlockController* _block = nullptr;
    int _boardIndex = -1;
};

inline void TileController::SetBlock(BlockController* block, bool isSetPos) {
    _block = block;
    if (!block) return;
    block->_tile = this;
    if (isSetPos) PutBlockOnTile(*block);
}
