#pragma once
// One block of the board: a building that shows one of its prepared tier anchors, the tile it
// stands on, where the current move sends it, and whether it has merged in this move. The board
// makes its sixteen blocks once from the country's block template and recycles them between the
// pool and the board; a block lives as long as the board's scene.
//
// The tier is the rule's fact and the anchor is its picture: SetTier changes the fact only, so a
// merged block keeps showing its old building until ApplyTier, once its slide has arrived.
// The anchors are the block's own: only it shows and hides them, so it knows which one is shown
// and a change of tier touches two anchors, not all of them.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

class TileController;

class BlockController : public Behaviour {
  public:
    // The template hands over its anchors: index = tier, anchor 0 the empty block.
    void SetTierAnchors(std::vector<Node*> anchors);

    void InitTierAnchor();
    // As InitTierAnchor, and every child of every anchor hidden too (a single building picture).
    void InitTierAnchorForUI();

    void SetTierImmediate(int tier);
    void SetTier(int tier) { _tier = tier; }
    void ApplyTier() { SetTierImmediate(_tier); }
    int GetTier() const { return _tier; }
    void SetIsMerged(bool isMerged) { _isMerged = isMerged; }
    bool GetIsMerged() const { return _isMerged; }
    // Null for a tier the template has no anchor for.
    Node* GetTierAnchor(int tier) const;
    int GetTierAnchorCount() const { return static_cast<int>(_tierAnchor.size()); }
    // The anchor shown now, or -1 when none is.
    int GetShownTier() const;

    // "_Color" of the materials of anchors 1 to last (anchor 0 is left alone).
    void SetBlockColor(const Color& color);
    void SetBlockOriginColor() { SetBlockColor(_originColor); }
    Color GetBlockColor() const;
    const Color& GetOriginColor() const { return _originColor; }

    // The tier text and the light object of older block templates; these blocks have neither.
    void SetOnOffTierText(bool) {}
    void SetOnOffLightObject(bool) {}

    // The block's place among the board's blocks in the order they were made; -1 off the board.
    int GetPoolIndex() const { return _poolIndex; }
    void SetPoolIndex(int index) { _poolIndex = index; }

    TileController* GetTile() const { return _tile; }
    TileController* GetTargetTile() const { return _targetTile; }
    void SetTargetTile(TileController* tile) { _targetTile = tile; }

  private:
    friend class TileController;

    static constexpr int kNoAnchor = -1;
    static constexpr int kAnchorsUnknown = -2;  // handed over, not yet set by this block

    std::vector<Node*> _tierAnchor;
    int _shownAnchor = kAnchorsUnknown;  // the one anchor shown, or kNoAnchor
    int _tier = 0;
    int _poolIndex = -1;
    bool _isMerged = false;
    TileController* _tile = nullptr;
    TileController* _targetTile = nullptr;
    Color _originColor = Color::White();
};
