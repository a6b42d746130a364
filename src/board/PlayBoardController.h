#pragma once
// The puzzle itself: the 4 x 4 grid of tiles, the fixed pool of sixteen blocks, the moves with their
// slides and merges, the spawns, the stuck-board test, the record of the highest tier found in the
// played country, and the operations on the board outside a move: the undo and resume snapshots,
// the cleaner, the tier-up highlighting, sorting, removal and the treasure found on the board.
// One per in-game scene, reached through `_instance` while the scene is loaded.
//
// The rules are `Board`'s: a move reads the tiles into a Board, moves it, and plays the result on
// the blocks at once (each block's target tile, whether it merged, `_moveCount`); the slides and
// reveals (`BoardMoveView`), pops and spawns only follow the grid.
// It knows nothing of input or turns: the play session calls a move, waits, and respawns.

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "board/BlockController.h"
#include "board/Board.h"
#include "board/BoardMoveView.h"
#include "board/Direction.h"
#include "board/TileController.h"
#include "data/Constants.h"
#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class AudioClip;
class Material;

class PlayBoardController : public Behaviour {
  public:
    using Direction = ::Direction;
    // Templates build one tile or one block (with its anchors) under `parent`.
    using TileTemplate = std::function<TileController&(Node& parent)>;
    using BlockTemplate = std::function<BlockController&(Node& parent)>;

    static inline SceneInstance<PlayBoardController> _instance;

    // Builds the board's nodes under `parent` with the game's tile and block templates, base mesh
    // and country materials (the board's prefab).
    static PlayBoardController& Create(Node& parent);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // ---- the grid and the pool ----
    void InitBoard(int size);
    BlockController* RentBlock(int tier);
    void TurnInBlock(BlockController* block);
    void RandomConstructBlock(int tier);
    void FixedConstructBlock(int row, int column, int tier);
    void FixedConstructBlock(TileController* tile, int tier);
    // End of a turn: per-move state cleared, merged-away blocks returned, one block spawned, and a
    // snapshot recorded.
    void Respawn(int respawnTier);
    void DelayedRespawn(int respawnTier);
    void MoveTileDirection(Direction dir);
    void PlusOneTier(BlockController* block);
    bool CheckMovable(Direction dir);
    void BlockPopAnimation(BlockController* block);
    int GetCurrentMaxTier() const;
    BlockController* FindBlockByTier(int tier) const;
    void MoveUpBoard();
    std::vector<BlockController*>& GetBlockList() { return _blockList; }
    std::vector<BlockController*>& GetLendBlockList() { return _lendBlockList; }
    Node* GetCapturePivot() const { return _captureObject; }
    // The slides and reveals of the moves; null before InitBoard.
    BoardMoveView* GetMoveView() const { return _moveView; }

    // ---- snapshots and items ----
    void SaveCurrentBlockState();
    bool CheckPossibleUndoItem() const;
    void UndoPlayBoard();
    void SavePrevTileData();
    void RegenerateBoard();
    bool CheckPossibleClearLowTierItem() const;
    void ClearTier1_Tier2();
    bool CheckPossibleTierUpItem() const { return true; }
    // Whether the tier-up item may raise `block`: below the found tier and below the landmark's
    // predecessor, so the wand never makes a tier not yet found nor the landmark itself.
    static bool CheckPossibleTierUpBlock(const BlockController& block);
    void SetOnPlusItemBoard();
    void SetOnCleanerItemBoard();
    void SetOffMode();
    void DestroyBlock(BlockController* block);
    void ClearAllRide();
    void SortBuilding();
    void DelayedFoundTreasure();
    void SetTreasureEffectOnOff(bool isOn);
    Vector3 GetTreasrueTutorialTileBlockPosition() const;

    // ---- the play lesson's fixed board ----
    // An empty board with tier-1 blocks on (1, 1) and (2, 3), recorded as a snapshot.
    void PlayTutorialRegenerateBoard();
    void PlayTutorialConstructBlock(int x, int y);
    // Respawn, with the new block on the lesson step's fixed tile.
    void PlayTutorialRespawn();
    void PlayTutorialRandomConstructBlock();
    Vector3 GetPlayTutorialTileBlockPosition() const;

    // ---- read access for the session, the screens and tests ----
    TileController* GetTile(int x, int y) const;
    int GetMapSize() const { return _mapSize; }
    // The board as a snapshot: entry x * size + y holds the tier on tile (x, y), 0 when empty.
    std::vector<int> GetSnapshot() const;
    // The tiers on the tiles now, for the rules.
    Board GetBoard() const;

    int _moveCount = 0;
    // Every sound the board plays goes through here first (tools and tests listen).
    std::function<void(std::string_view path)> _onSoundPlayed;
    // The encyclopedia's reveal of building `tier` (counted from 0), given by the scene that has one.
    std::function<void(int tier)> _onNewBuilding;

    // Filled by the prefab (Create) or by a test before Awake runs InitBoard.
    Node* _tileAnchor = nullptr;
    TileTemplate _baseTilePrefab;
    Node* _stageBaseObject = nullptr;
    std::vector<std::shared_ptr<Material>> _stageBaseList;
    std::array<BlockTemplate, Constants::COUNTRY_COUNT> _blockPrefab;
    Node* _captureObject = nullptr;
    Node* _treasureEffectObject = nullptr;

    static constexpr float _tileWidth = 1.0f;
    static constexpr float _tileHeight = 1.0f;
    // Where pooled blocks wait, off the board.
    static constexpr Vector3 kPoolPosition{20.0f, 0.0f, 0.0f};

  private:
    friend class BoardMoveView;
    // A moved block's time has come: its new building shows, a merged one pops.
    void ShowArrival(BlockController& block, bool isMerged);
    Routine PopRoutine(Ref<BlockController> block);
    Routine DelayedRespawnRoutine(int respawnTier);
    Routine DelayOnInput();
    Routine DelayedFoundTreasureRoutine();
    // As their public namesakes, on the tiles as `board` holds them (the spawn adds its block).
    void RandomConstructBlock(int tier, Board& board);
    void SaveCurrentBlockState(const Board& board);
    void PlaySpawnAnimation(BlockController& block);
    void PlaySound(std::string_view path);
    // As PlaySound, keeping the loaded clip in `clip` for the next time.
    void PlaySound(std::string_view path, std::shared_ptr<AudioClip>& clip);
    void RecordFoundTier(int tier);
    // A snapshot read back from the store must have one entry per tile and tiers this country has.
    bool FitsBoard(const std::vector<int>& snapshot, const char* caller) const;
    // Puts the blocks of a fitting snapshot on an empty board.
    void RestoreSnapshot(const std::vector<int>& snapshot);
    void PlaceOnTile(BlockController* block, TileController* tile);
    TileController* TileAt(int index) const;
    // Empties the board: every lent block back to the pool, every tile cleared.
    void ClearBoard();
    // TurnInBlock for the lent block at `index`, found already.
    void TurnInLent(size_t index);
    // Returns merged-away blocks and clears the per-move state, as the end of every turn does.
    void EndMove();
    void StopBlockAnimations(BlockController& block);
    // The base's material for the played country.
    void ApplyStageMaterial();

    std::vector<std::vector<TileController*>> _tileList;
    // The same tiles by Board index (x * size + y), for the reads of every turn.
    std::array<TileController*, Board::kTiles> _tiles{};
    std::vector<BlockController*> _blockList;
    std::vector<BlockController*> _lendBlockList;
    BoardMoveView* _moveView = nullptr;
    int _mapSize = 0;
    bool _isMoveSound = false;
    bool _isMergeSound = false;
    // The clips of the sounds every turn plays, loaded on their first use.
    std::shared_ptr<AudioClip> _moveClip;
    std::shared_ptr<AudioClip> _mergeClip;
};
