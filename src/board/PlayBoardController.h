#pragma once
// The puzzle itself: the 4 x 4 grid of tiles, the fixed pool of sixteen blocks, the moves with their
// slides and merges, the spawns, the stuck-board test, the record of the highest tier found in the
// played country, and the operations on the board outside a move: the undo and resume snapshots,
// the cleaner, the tier-up highlighting, sorting, removal and the treasure found on the board.
// One per in-game scene, reached through `_instance` while the scene is loaded (the collection,
// the photo screens and the treasure's links find it there).
//
// The game's state is one `Board` (`GetBoard`): every move, spawn, item and resume changes it
// first, and the tiles and blocks follow what it reports (each block's target tile, whether it
// merged, its new tier, `_moveCount`); the slides and reveals (`BoardMoveView`), pops and spawns
// only show it. The blocks are never read back.
// It knows nothing of input or screens: the play session calls a move, waits, respawns and ends
// the turn; what happened (a new tier, the treasure's tier, a turn's end) goes to its listeners.

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "board/BlockController.h"
#include "board/Board.h"
#include "board/BoardMoveView.h"
#include "board/Direction.h"
#include "board/PlayEvents.h"
#include "board/TileController.h"
#include "data/Constants.h"
#include "platform/Behaviour.h"
#include "platform/SceneInstance.h"

class AudioClip;
class Material;

class PlayBoardController : public RegisteredInstance<PlayBoardController> {
  public:
    using Direction = ::Direction;
    // Templates build one tile or one block (with its anchors) under `parent`.
    using TileTemplate = std::function<TileController&(Node& parent)>;
    using BlockTemplate = std::function<BlockController&(Node& parent)>;

    // Builds the board's nodes under `parent` with the game's tile and block templates, base mesh
    // and country materials (the board's prefab).
    static PlayBoardController& Create(Node& parent);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // ---- the grid and the pool ----
    void InitBoard(int size);
    BlockController* RentBlock(int tier);
    void TurnInBlock(BlockController* block);
    void RandomConstructBlock(int tier);
    void FixedConstructBlock(int row, int column, int tier);
    void FixedConstructBlock(TileController* tile, int tier);
    // A block of `tier` on the empty tile (x, y) at once: no animation, no found-tier record (a
    // board set up by hand, for showcases and tests).
    void PlaceBlock(int x, int y, int tier);
    // End of a turn: per-move state cleared, merged-away blocks returned, one block spawned, and a
    // snapshot recorded.
    void Respawn(int respawnTier);
    void DelayedRespawn(int respawnTier);
    void MoveTileDirection(Direction dir);
    // The tier-up item's raise of one block by one tier (a merge's tier comes from its move).
    void PlusOneTier(BlockController* block);
    bool CheckMovable(Direction dir);
    // The end of the session's turn: the progress record is saved once if the turn found a tier,
    // the resume data is written when the board changed, and the listeners hear of it (with
    // whether no move remains, when nothing moved).
    TurnEnd EndTurn(bool moved, bool lesson = false);
    // Saves the progress record when a spawn or a raise outside a turn found a tier.
    void SaveFoundProgress();
    // Writes the snapshot store so that a killed game resumes this board: without waiting for
    // the disk, as often as every turn (pause and quit write it in full).
    void WriteResumeData();

    void AddListener(BoardListener& listener) { _listeners.Add(listener); }
    void RemoveListener(const BoardListener& listener) { _listeners.Remove(listener); }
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
    bool CheckPossibleTierUpBlock(const BlockController& block) const;
    static bool CheckPossibleTierUpTier(int tier);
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
    // The game's state: the tiers of the tiles.
    const Board& GetBoard() const { return _board; }
    // The tier the model holds for the tile `block` stands on; 0 for a block off the board.
    int TierOf(const BlockController& block) const;

    int _moveCount = 0;
    // Every sound the board plays goes through here first (tools and tests listen).
    std::function<void(std::string_view path)> _onSoundPlayed;
    // The encyclopedia's reveal of building `tier` (counted from 0), given by the scene that has one.
    std::function<void(int tier)> _onNewBuilding;
    // The play lesson's current step, for its fixed spawns; given by the scene that has a lesson.
    std::function<int()> _lessonStep;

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
    // A moved block's time has come: its new building shows, a merged one pops.
    void ShowArrival(BlockController& block, bool isMerged);
    static void ShowArrivalOf(void* board, BlockController& block, bool isMerged);
    // A merge's or the wand's raise of `block` to `tier`, with what it reveals.
    void RaiseTier(BlockController& block, int tier);
    Routine PopRoutine(Ref<BlockController> block);
    Routine DelayedRespawnRoutine(int respawnTier);
    Routine DelayOnInput();
    Routine DelayedFoundTreasureRoutine();
    // The spawn without saving what it found: a turn saves at its end.
    void SpawnRandom(int tier);
    void PlaySpawnAnimation(BlockController& block);
    void PlaySound(std::string_view path);
    // As PlaySound, keeping the loaded clip in `clip` for the next time.
    void PlaySound(std::string_view path, std::shared_ptr<AudioClip>& clip);
    void RecordFoundTier(int tier);
    // A snapshot read back from the store must have one entry per tile and tiers this country has.
    bool FitsBoard(const std::vector<int>& snapshot, const char* caller) const;
    // Puts the blocks of a fitting snapshot on an empty board.
    void RestoreSnapshot(const std::vector<int>& snapshot);
    // Puts `block` on `tile` in the model and on screen; EmptyTile takes whatever stands there off.
    void PlaceOnTile(BlockController* block, TileController* tile);
    void EmptyTile(TileController* tile);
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

    Board _board;
    ListenerList<BoardListener> _listeners;
    // The record must be saved: 1 on the device, 2 with the backup too (a merge found a tier).
    int _pendingSave = 0;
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
