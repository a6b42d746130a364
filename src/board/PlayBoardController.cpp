/*
 * Keeps a grid of tiles and a pool of blocks in step with one board model, which is changed first
 * and then shown. A move asks the model for its steps, relinks blocks and tiles from them, and
 * hands the travel to the move view, which calls back when a block arrives. Blocks go from the
 * pool to the lent list and back, so clearing the board means returning blocks as well as emptying
 * tiles. InitBoard has to run before play; after a move, Respawn returns merged-away blocks, adds
 * a new one and records a snapshot, and EndTurn writes to storage.
 */
#include "board/PlayBoardController.h"

#include <algorithm>
#include <cassert>

#include "audio/AudioManager.h"
#include "board/EffectManager.h"
#include "data/GameData.h"
#include "platform/AudioClip.h"
#include "platform/Debug.h"
#include "platform/MeshRenderer.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "treasure/FoundTreasureUIController.h"
#include "treasure/QuizUIController.h"
#include "treasure/TreasureManager.h"
#include "treasure/TreasureTutorialUIController.h"

namespace {

// The disabled colour as a tint: at its full 0.2 the flat-shaded blocks turn solid black, so it
// goes two thirds of the way there and the block's faces stay apart.
Color DisabledColor() {
    // Blends from white toward the constant: a channel of 0.2 becomes 1 + (0.2 - 1) * 0.65 = 0.48,
    // while a channel of 1 stays 1. Alpha is passed through unblended.
    constexpr float kStrength = 0.65f;
    const auto& c = Constants::_tileDisabledColor;
    auto toward = [](float target) { return 1.0f + (target - 1.0f) * kStrength; };
    return {toward(c.r), toward(c.g), toward(c.b), c.a};
}

// The ceiling for tiers in the played country: moves are tested against it and stored snapshots
// may not exceed it.
int LandmarkTier() {
    return Constants::GetCountryLandmarkTier(GameData::GetSelectedCountryIndex());
}

constexpr float kPopScale = 1.15f;
// A pop uses this twice, growing and then shrinking, so it lasts 0.1 seconds in total.
constexpr float kPopHalfSeconds = 0.05f;
constexpr float kSpawnSeconds = 0.1f;
constexpr float kSortSpawnSeconds = 0.2f;
constexpr float kBoardUpY = 3.5f;
constexpr float kBoardUpSeconds = 1.5f;

}  // namespace

// Coming back from a pause writes nothing; the save belongs to the moment the game loses the
// foreground, when it may be ended without a quit call.
void PlayBoardController::OnApplicationPause(bool paused) {
    if (paused) SavePrevTileData();
}

void PlayBoardController::OnApplicationQuit() {
    SavePrevTileData();
}

// ---- the grid and the pool ----

void PlayBoardController::InitBoard(int size) {
    assert(_tileAnchor && _baseTilePrefab && "InitBoard needs the prefab's tile anchor and tile template");
    if (!_tileList.empty()) {
        // A second set-up would make a second pool and break the count of sixteen blocks.
        Debug::LogError("InitBoard: the board is already set up");
        return;
    }
    if (size != Board::kSize) {
        Debug::LogError("InitBoard: the board is " + std::to_string(Board::kSize) + " x " +
                        std::to_string(Board::kSize) + ", not " + std::to_string(size));
        // The model and the flat tile array have a fixed size, so another size is replaced rather
        // than obeyed; a larger one would index past the array.
        size = Board::kSize;
    }
    ApplyStageMaterial();
    _mapSize = size;
    for (int x = 0; x < size; ++x) {
        std::vector<TileController*> column;
        for (int y = 0; y < size; ++y) {
            TileController& tile = _baseTilePrefab(*_tileAnchor);
            tile.node().SetName("Tile_" + std::to_string(x) + "_" + std::to_string(y));
            // The ground rises by 0.1 for each step in x and in y, so tile (0, 0) lies at height 0
            // and tile (3, 3) at 0.6.
            tile.transform().SetLocalPosition({x * _tileWidth,
                                               0.1f * static_cast<float>(x) + 0.1f * static_cast<float>(y),
                                               y * _tileHeight});
            column.push_back(&tile);
            tile.SetBoardIndex(Board::Index(x, y));
            // The same tile is kept twice: by x and y for grid walks, and by board index for the
            // steps a move reports. Both must name the same tile.
            _tiles[static_cast<size_t>(Board::Index(x, y))] = &tile;
        }
        _tileList.push_back(std::move(column));
    }
    // Neighbours are linked in a second pass because a tile's upper and right neighbours do not
    // exist yet while the first pass builds it. Edge tiles get no call for the side they lack.
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            TileController* tile = _tileList[x][y];
            if (y + 1 < size) tile->SetNearbyTile(Direction::Upper, _tileList[x][y + 1]);
            if (x > 0) tile->SetNearbyTile(Direction::Left, _tileList[x - 1][y]);
            if (x + 1 < size) tile->SetNearbyTile(Direction::Right, _tileList[x + 1][y]);
            if (y > 0) tile->SetNearbyTile(Direction::Lower, _tileList[x][y - 1]);
        }
    }
    const int country = GameData::GetSelectedCountryIndex();
    // A country index outside the range falls back to the nearest valid template instead of making
    // at() throw.
    const BlockTemplate& prefab =
        _blockPrefab.at(static_cast<size_t>(std::clamp(country, 0, Constants::COUNTRY_COUNT - 1)));
    assert(prefab && "InitBoard needs a block template for the played country");
    // One block per tile is enough as long as blocks merged away are returned before the next
    // spawn, which is why EndMove comes first in a respawn.
    for (int i = 0; i < size * size; ++i) {
        BlockController& block = prefab(*_tileAnchor);
        block.transform().SetLocalPosition(kPoolPosition);
        block.InitTierAnchor();
        _blockList.push_back(&block);
    }
    // Right after the blocks, so that its routines take their place in a frame.
    _moveView = &_tileAnchor->AddComponent<BoardMoveView>();
    // Nothing has been lent yet, so the list passed here holds the whole pool. The static function
    // and this pointer together form the arrival callback.
    _moveView->SetBlocks(&PlayBoardController::ShowArrivalOf, this, _blockList);
    _board = Board();
}

// Takes the block that has waited longest, since returned blocks join at the back. The block is
// lent from here on but stands on no tile until the caller places it; callers must handle null
// from an empty pool.
BlockController* PlayBoardController::RentBlock(int tier) {
    if (_blockList.empty()) {
        Debug::LogError("RentBlock: the pool is empty");
        return nullptr;
    }
    BlockController* block = _blockList.front();
    _blockList.erase(_blockList.begin());
    _lendBlockList.push_back(block);
    block->SetTierImmediate(tier);
    return block;
}

// The search in the lent list also guards against a double return, which would put one block into
// the pool twice and later onto two tiles.
void PlayBoardController::TurnInBlock(BlockController* block) {
    auto it = std::find(_lendBlockList.begin(), _lendBlockList.end(), block);
    if (it == _lendBlockList.end()) {
        Debug::LogError("TurnInBlock: the block is not lent");
        return;
    }
    TurnInLent(static_cast<size_t>(it - _lendBlockList.begin()));
}

// Does not touch the tile or the model, so the caller must empty the tile itself. Erasing shifts
// the later entries down, so loops that call this run from the last index to the first.
void PlayBoardController::TurnInLent(size_t index) {
    const auto it = _lendBlockList.begin() + static_cast<std::ptrdiff_t>(index);
    BlockController* block = *it;
    // Comes before the resets below; a pop or slide still running would otherwise change the scale
    // or position again after the block is back in the pool.
    StopBlockAnimations(*block);
    block->SetTierImmediate(0);
    block->transform().SetLocalPosition(kPoolPosition);
    block->transform().SetLocalScale({1, 1, 1});
    block->SetIsMerged(false);
    block->SetTargetTile(nullptr);
    _lendBlockList.erase(it);
    _blockList.push_back(block);
}

// For spawns outside a turn, which have no EndTurn to save a newly found tier for them.
void PlayBoardController::RandomConstructBlock(int tier) {
    SpawnRandom(tier);
    SaveFoundProgress();
}

// On a full board no block is added, but the tier is still recorded as found. Saving is left to
// the caller, so a turn that both merges and spawns writes its progress once.
void PlayBoardController::SpawnRandom(int tier) {
    Debug::Log("RandomConstructBlock");
    std::array<int, Board::kTiles> empty{};
    const int count = _tileList.empty() ? 0 : _board.EmptyTiles(empty);
    if (count > 0) {
        const int c = empty[static_cast<size_t>(Random::Range(0, count))];
        if (BlockController* block = RentBlock(tier)) {
            PlaceOnTile(block, _tileList[static_cast<size_t>(c % _mapSize)][static_cast<size_t>(c / _mapSize)]);
            PlaySpawnAnimation(*block);
        }
    }
    RecordFoundTier(tier);
}

void PlayBoardController::RecordFoundTier(int tier) {
    const int country = GameData::GetSelectedCountryIndex();
    if (GameData::GetCountryFoundTier(country) >= tier) return;
    // Listeners hear of the tier before the record changes, so a listener that reads the record
    // still sees the old value.
    _listeners.Each([tier](BoardListener& l) { l.OnNewTier(tier, false); });
    GameData::SetCountryFoundTier(country, tier);
    // The maximum keeps a pending 2 from a merge in the same turn; a plain 1 here would drop the
    // backup from that save.
    _pendingSave = std::max(_pendingSave, 1);
}

// Several finds since the last save collapse into one write. A merge that left 2 followed by a
// spawn that asks for 1 gives a single save with the cloud flag set.
void PlayBoardController::SaveFoundProgress() {
    if (_pendingSave == 0) return;
    const bool isCloud = _pendingSave > 1;
    _pendingSave = 0;
    GameData::SaveData(isCloud);
}

void PlayBoardController::WriteResumeData() {
    // Held until the function returns, so that it covers the write below; as a temporary it would
    // end before the save starts.
    const Preferences::CrashSafeWrites relaxed;
    GameData::SavePrevData();
}

TurnEnd PlayBoardController::EndTurn(bool moved, bool lesson) {
    TurnEnd turn;
    turn.moved = moved;
    turn.lesson = lesson;
    // Tested only when nothing moved outside a lesson. A move that leaves the board without
    // further moves is therefore reported as stuck on the next attempt, not on its own turn.
    turn.stuck = !moved && !lesson && !_tileList.empty() && !_board.CanMove(LandmarkTier());
    const auto tell = [this, &turn] { _listeners.Each([&turn](BoardListener& l) { l.OnTurnEnd(turn); }); };
    // A lesson's turn ends in the lesson, which places its fixed block and records the board: it
    // is told first, so that the board written is the one the turn ended with, not the one before.
    if (lesson) tell();
    // The board first: a record that shows the turn's find never goes with an older board. A
    // lesson's move is written too, as quitting mid-lesson always wrote it.
    if (moved || lesson) WriteResumeData();
    SaveFoundProgress();
    if (!lesson) tell();
    return turn;
}

// The first argument is used as x and the second as y. Before InitBoard the map size is 0, so
// every pair is refused here.
void PlayBoardController::FixedConstructBlock(int row, int column, int tier) {
    if (row < 0 || row >= _mapSize || column < 0 || column >= _mapSize) {
        Debug::LogError("FixedConstructBlock: no tile " + std::to_string(row) + ", " +
                        std::to_string(column));
        return;
    }
    FixedConstructBlock(_tileList[row][column], tier);
}

// Requires an empty tile in the model, and does not record the tier as found, unlike a random
// spawn.
void PlayBoardController::FixedConstructBlock(TileController* tile, int tier) {
    if (!tile || _board.At(tile->GetBoardIndex()) != 0) {
        Debug::LogError("FixedConstructBlock: the tile is missing or taken");
        return;
    }
    BlockController* block = RentBlock(tier);
    if (!block) return;
    PlaceOnTile(block, tile);
    PlaySpawnAnimation(*block);
}

void PlayBoardController::PlaceBlock(int x, int y, int tier) {
    TileController* tile = GetTile(x, y);
    if (!tile || _board.At(tile->GetBoardIndex()) != 0 || tier <= 0) {
        Debug::LogError("PlaceBlock: no empty tile " + std::to_string(x) + ", " + std::to_string(y));
        return;
    }
    if (BlockController* block = RentBlock(tier)) PlaceOnTile(block, tile);
}

// The model takes its tier from the block, so the block's tier must be set before this call:
// RentBlock does so for new blocks and SortBuilding for those it rearranges.
void PlayBoardController::PlaceOnTile(BlockController* block, TileController* tile) {
    tile->SetBlock(block, true);
    _board.Set(tile->GetBoardIndex(), block->GetTier());
}

// The block itself stays lent; returning it to the pool is a separate step for the caller.
void PlayBoardController::EmptyTile(TileController* tile) {
    tile->SetBlock(nullptr, false);
    _board.Clear(tile->GetBoardIndex());
}

// Block and tile must point at each other. After a merge the tile holds the block that moved in,
// so the absorbed block reads 0 instead of its partner's tier.
int PlayBoardController::TierOf(const BlockController& block) const {
    const TileController* tile = block.GetTile();
    if (!tile || tile->GetBlock() != &block || tile->GetBoardIndex() < 0) return 0;
    return _board.At(tile->GetBoardIndex());
}

void PlayBoardController::EndMove() {
    for (size_t i = _lendBlockList.size(); i-- > 0;) {
        BlockController* block = _lendBlockList[i];
        block->SetIsMerged(false);
        block->SetTargetTile(nullptr);
        // Tier 0 is the mark that MoveTileDirection leaves on a block absorbed by a merge. It
        // stays lent until here so that it can remain in place while its partner slides in.
        if (block->GetTier() == 0) TurnInLent(i);
    }
}

// The order matters: merged-away blocks return first so that the pool can supply the spawn, and
// the snapshot comes last so that it includes the new block. Clearing the sound flags lets the
// next move play its sounds again.
void PlayBoardController::Respawn(int respawnTier) {
    EndMove();
    SpawnRandom(respawnTier);
    _isMoveSound = false;
    _isMergeSound = false;
    SaveCurrentBlockState();
}

void PlayBoardController::DelayedRespawn(int respawnTier) {
    StartRoutine(DelayedRespawnRoutine(respawnTier), "DelayedRespawn");
}

Routine PlayBoardController::DelayedRespawnRoutine(int respawnTier) {
    co_await Wait(1.5);
    Respawn(respawnTier);
    // This respawn runs outside EndTurn, so it saves its own find.
    SaveFoundProgress();
}

// No range check: the index must come from the board, and InitBoard must have filled the array.
TileController* PlayBoardController::TileAt(int index) const {
    return _tiles[static_cast<size_t>(index)];
}

void PlayBoardController::MoveTileDirection(Direction dir) {
    if (_tileList.empty()) return;
    // The model is already in its final state after this call, before any block has visibly moved.
    // The loop below only brings tiles and blocks into line with it.
    const Board::MoveResult result = _board.Move(dir, LandmarkTier());
    // The tiles follow the rules at once; each moved block then slides to its tile.
    for (const Board::Step& step : result) {
        TileController* from = TileAt(step.from);
        TileController* to = TileAt(step.to);
        BlockController* b = from->GetBlock();
        if (!b) [[unlikely]] {
            Debug::LogError("MoveTileDirection: no block on the tile the board moves from");
            continue;
        }
        // The moving block survives and takes the merged tier, while the block already there is
        // marked with 0. With a step tier of 4, the mover is set to 4 and its partner to 0. The
        // partner must be read before the target tile is given its new block.
        if (step.merged) {
            BlockController* partner = to->GetBlock();
            b->SetIsMerged(true);
            RaiseTier(*b, step.tier);
            if (partner) partner->SetTier(0);
        } else {
            b->SetTier(step.tier);
        }
        b->SetTargetTile(to);
        from->SetBlock(nullptr, false);
        to->SetBlock(b, false);
        // Slide stands first in the condition on purpose: with the flag tested first, the blocks
        // after the first sounding one would never be sent on their way. The sound plays once per
        // move, at the first slide that reports true.
        if (_moveView->Slide(*b, to->transform().position() + Vector3(0, 0.2f, 0), step.merged) &&
            !_isMoveSound) {
            _isMoveSound = true;
            PlaySound("Sounds/SFX/move", _moveClip);
        }
    }
    // Called after the last slide has been handed over, as it closes the set of slides for this
    // move.
    _moveView->FinishMove();
    _moveCount += result.moveCount;
}

// The view stores a plain function and a void pointer, so this turns the pointer back into the
// object. The cast holds because InitBoard registers it together with this.
void PlayBoardController::ShowArrivalOf(void* board, BlockController& block, bool isMerged) {
    static_cast<PlayBoardController*>(board)->ShowArrival(block, isMerged);
}

void PlayBoardController::ShowArrival(BlockController& block, bool isMerged) {
    // The tier was set when the move was computed, but its look is applied only on arrival, so a
    // block keeps its old building while it slides.
    block.ApplyTier();
    if (isMerged) {
        // Several merges in one move share a single sound, while each merged block still pops.
        // Respawn clears the flag.
        if (!_isMergeSound) {
            _isMergeSound = true;
            PlaySound("Sounds/New_Sound/GAME_MATCH", _mergeClip);
        }
        BlockPopAnimation(&block);
    }
}

void PlayBoardController::PlusOneTier(BlockController* block) {
    if (!block) return;
    const TileController* tile = block->GetTile();
    if (!tile || tile->GetBlock() != block || tile->GetBoardIndex() < 0) {
        Debug::LogError("PlusOneTier: the block is not on the board");
        return;
    }
    // Counts up from the model's tier, not the block's own. No upper limit is applied here;
    // whether a block may be raised is answered by CheckPossibleTierUpBlock, which the caller asks
    // beforehand.
    const int tier = _board.At(tile->GetBoardIndex()) + 1;
    _board.Set(tile->GetBoardIndex(), tier);
    RaiseTier(*block, tier);
    SaveFoundProgress();
}

// Shared by merges and the tier-up item. It sets the block's tier and reports what that reveals,
// but leaves the model alone, which both callers have already updated.
void PlayBoardController::RaiseTier(BlockController& block, int tier) {
    Debug::Log("PlusOneTier");
    block.SetTier(tier);
    const int country = GameData::GetSelectedCountryIndex();
    if (GameData::GetCountryFoundTier(country) < tier) {
        _listeners.Each([tier](BoardListener& l) { l.OnNewTier(tier, true); });
        // Buildings count from 0 and tiers from 1, so reaching tier 5 reveals building 4.
        if (_onNewBuilding) _onNewBuilding(tier - 1);
        GameData::SetCountryFoundTier(country, tier);
        // Overrides a pending 1, so the next save goes to the backup too.
        _pendingSave = 2;
    }
    // Independent of the found-tier record: any raise to the selected tier counts while the
    // treasure is active and not yet cleared, even if that tier was found long ago.
    const TreasureManager* treasure = TreasureManager::_instance.Get();
    if (treasure && treasure->GetIsTreasure() && !treasure->GetIsClear() &&
        treasure->GetSelectedCountry() == country && treasure->GetSelectedTier() == tier) {
        _listeners.Each([](BoardListener& l) { l.OnTreasureTierReached(); });
        PlaySound("FOUND_QUIZ_BUILDING");
        DelayedFoundTreasure();
    }
}

// Asks the model only, so nothing moves and a caller may test a direction before playing it.
bool PlayBoardController::CheckMovable(Direction dir) {
    Debug::Log("CheckMovable ");
    if (_tileList.empty()) return false;
    return _board.CanMove(dir, LandmarkTier());
}

void PlayBoardController::BlockPopAnimation(BlockController* block) {
    Debug::Log("BlockPopAnimation ");
    // The routine runs on the block itself, which lets StopBlockAnimations end it through the
    // block's own routines.
    block->StartRoutine(PopRoutine(Ref<BlockController>(block)), "Pop");
}

Routine PlayBoardController::PopRoutine(Ref<BlockController> block) {
    Tween::Scale(block->node(), Vector3(kPopScale), kPopHalfSeconds, Ease::OutQuad);
    co_await Wait(kPopHalfSeconds);
    // The block may have been destroyed during the wait, so the reference is tested again before
    // its node is used.
    if (!block) co_return;
    Tween::Scale(block->node(), Vector3(1.0f), kPopHalfSeconds, Ease::InQuad);
}

void PlayBoardController::PlaySpawnAnimation(BlockController& block) {
    // Starts from nothing and grows to full size, overshooting slightly because of the easing. The
    // scale must be zeroed before the tween starts, or the block would flash at full size.
    block.transform().SetLocalScale({0, 0, 0});
    Tween::Scale(block.node(), Vector3(1.0f), kSpawnSeconds, Ease::OutBack);
}

int PlayBoardController::GetCurrentMaxTier() const {
    return _board.MaxTier();
}

// Returns the first match in lending order, or null. Tiers come from the model, so a block that is
// lent but stands on no tile cannot match a positive tier.
BlockController* PlayBoardController::FindBlockByTier(int tier) const {
    for (BlockController* block : _lendBlockList) {
        if (TierOf(*block) == tier) return block;
    }
    return nullptr;
}

void PlayBoardController::MoveUpBoard() {
    if (_stageBaseObject) Tween::LocalMoveY(*_stageBaseObject, kBoardUpY, kBoardUpSeconds);
}

TileController* PlayBoardController::GetTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= _mapSize || y >= _mapSize) return nullptr;
    return _tileList[x][y];
}

// Covers the three ways a block can be animated: its own routines, tweens on its node and the
// slides of the move view. Leaving one running would let it work against the next placement.
void PlayBoardController::StopBlockAnimations(BlockController& block) {
    block.StopAllRoutines();
    Tween::Kill(block.node());
    if (_moveView) _moveView->Stop(block);
}

void PlayBoardController::PlaySound(std::string_view path) {
    // The hook is called before the audio manager, so a listener hears of the sound whether or not
    // a clip can be loaded.
    if (_onSoundPlayed) _onSoundPlayed(path);
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

void PlayBoardController::PlaySound(std::string_view path, std::shared_ptr<AudioClip>& clip) {
    if (_onSoundPlayed) _onSoundPlayed(path);
    // A clip that cannot be loaded is asked for again each time, so its error is logged as before.
    if (!clip) clip = AudioClip::Load(path);
    AudioManager::GetSharedInstance().PlaySimpleSound(clip);
}

std::vector<int> PlayBoardController::GetSnapshot() const {
    // Before InitBoard the result has no entries, which differs from the zeros of an empty but
    // existing board.
    if (_tileList.empty()) return {};
    return _board.Snapshot();
}

// ---- snapshots and items ----

void PlayBoardController::SaveCurrentBlockState() {
    Debug::Log("SaveCurrentBlockState");
    // The undo needs the last two boards only.
    constexpr std::size_t kKept = 2;
    if (_tileList.empty()) {
        GameData::AddPrevData(std::span<const int>(), kKept);
    } else {
        GameData::AddPrevData(std::span<const int>(_board.Tiers()), kKept);
    }
}

bool PlayBoardController::CheckPossibleUndoItem() const {
    // The newest snapshot is the board as it stands, so an undo needs a second one behind it.
    return GameData::GetPrevDataCount() > 1;
}

// Tier 0 means an empty tile and the landmark tier itself is allowed. Callers check the result
// before using the snapshot, so its tiers and tile positions can be trusted to lie in range.
bool PlayBoardController::FitsBoard(const std::vector<int>& snapshot, const char* caller) const {
    const int landmark = LandmarkTier();
    const bool sizeOk = snapshot.size() == static_cast<size_t>(_mapSize * _mapSize);
    const bool tiersOk =
        std::all_of(snapshot.begin(), snapshot.end(), [&](int t) { return t >= 0 && t <= landmark; });
    if (sizeOk && tiersOk) return true;
    Debug::LogError(std::string(caller) + ": the board snapshot does not fit this board (" +
                    std::to_string(snapshot.size()) + " entries, tiers up to " + std::to_string(landmark) +
                    " allowed); it is left out");
    return false;
}

void PlayBoardController::RestoreSnapshot(const std::vector<int>& snapshot) {
    const auto size = static_cast<size_t>(_mapSize);
    for (size_t k = 0; k < snapshot.size(); ++k) {
        if (snapshot[k] <= 0) continue;
        // The entry number splits into x and y: with a size of 4, entry 6 goes to tile (1, 2).
        // Blocks appear at once, and their tiers are not recorded as found.
        if (BlockController* block = RentBlock(snapshot[k]))
            PlaceOnTile(block, _tileList[k / size][k % size]);
    }
}

void PlayBoardController::UndoPlayBoard() {
    if (GameData::GetPrevDataCount() < 2) return;
    // Taken as a copy because the snapshot store is changed further down.
    const std::vector<int> previous = GameData::GetPrevUndoData();
    // Checked before anything is removed, so a snapshot that does not fit leaves the current board
    // untouched.
    if (!FitsBoard(previous, "UndoPlayBoard")) return;
    for (int x = 0; x < _mapSize; ++x) {
        for (int y = 0; y < _mapSize; ++y) {
            TileController* tile = _tileList[x][y];
            if (BlockController* block = tile->GetBlock()) {
                TurnInBlock(block);
                EmptyTile(tile);
            }
        }
    }
    _board = Board();
    RestoreSnapshot(previous);
    for (BlockController* block : _lendBlockList) BlockPopAnimation(block);
    // Drops the board that was just undone, leaving the restored one as the newest. With two
    // snapshots kept, another undo has to wait until a new one is recorded.
    GameData::RemovePrevLastData();
    WriteResumeData();
    PlaySound("Sounds/New_Sound/ITEM_UNDO");
    if (auto* effects = EffectManager::_instance.Get()) effects->PlayUndoEffect();
}

void PlayBoardController::SavePrevTileData() {
    // Written without the relaxed mode of WriteResumeData, as the process may end right after a
    // pause or quit.
    GameData::SavePrevData();
}

// Runs from the end because each return shortens the list. Blocks that were never lent are set to
// tier 0 too, so the pool starts out uniform.
void PlayBoardController::ClearBoard() {
    for (size_t i = _lendBlockList.size(); i-- > 0;) TurnInLent(i);
    for (BlockController* block : _blockList) block->SetTierImmediate(0);
    for (auto& column : _tileList) {
        for (TileController* tile : column) tile->SetBlock(nullptr, false);
    }
    _board = Board();
}

void PlayBoardController::RegenerateBoard() {
    Debug::Log("RegenerateBoard");
    ClearBoard();
    // The store is emptied and refilled in one transaction: a process killed in between still
    // finds the board it was resuming.
    Preferences::BeginBatch();
    if (GameData::GetPrevDataCount() == 0) {
        SpawnRandom(1);
        SpawnRandom(1);
    } else {
        // A resume that cannot be read starts a fresh game rather than a broken one.
        const std::vector<int>& last = GameData::GetPrevLastData();
        if (FitsBoard(last, "RegenerateBoard")) {
            RestoreSnapshot(last);
        } else {
            SpawnRandom(1);
            SpawnRandom(1);
        }
        // Afterwards the store is refilled with this one board, so a resumed game starts with
        // nothing to undo.
        GameData::ClearPrevData();
    }
    SaveCurrentBlockState();
    // A game killed before its first turn resumes this board, not none.
    GameData::SavePrevData();
    Preferences::CommitBatch();
    // Placed after the batch is committed: it covers a tier first found by the opening spawns and
    // does nothing if there was none.
    SaveFoundProgress();
}

// Both kinds are required: tiers 1 and 2 alone would leave an empty board after cleaning, and
// higher tiers alone would give the item nothing to remove. A board of 1, 2 and 3 qualifies.
bool PlayBoardController::CheckPossibleClearLowTierItem() const {
    bool low = false, high = false;
    for (const int tier : _board.Tiers()) {
        if (tier == 1 || tier == 2) low = true;
        if (tier > 2) high = true;
    }
    return low && high;
}

void PlayBoardController::ClearTier1_Tier2() {
    StartRoutine(DelayOnInput(), "DelayOnInput");
    PlaySound("Sounds/New_Sound/ITEM_CLEANER");
    for (size_t i = _lendBlockList.size(); i-- > 0;) {
        BlockController* block = _lendBlockList[i];
        const int tier = TierOf(*block);
        if (tier != 1 && tier != 2) continue;
        // The effect is placed before the block is returned, because the return moves it to the
        // pool position off the board.
        if (auto* effects = EffectManager::_instance.Get())
            effects->PlayClearLowTierEffect(block->transform().position());
        EmptyTile(block->GetTile());
        TurnInBlock(block);
    }
    // The cleaned board becomes the newest snapshot, which makes the cleaning itself something an
    // undo can take back.
    SaveCurrentBlockState();
    WriteResumeData();
}

bool PlayBoardController::CheckPossibleTierUpBlock(const BlockController& block) const {
    return CheckPossibleTierUpTier(TierOf(block));
}

// Both limits are strict. With a landmark of 10 and a found tier of 6, tier 5 may rise to 6 but
// tier 6 may not; once 9 is found, tier 8 is the highest that may be raised. Tier 0, a block off
// the board, is refused.
bool PlayBoardController::CheckPossibleTierUpTier(int tier) {
    const int country = GameData::GetSelectedCountryIndex();
    return tier > 0 && tier < GameData::GetCountryFoundTier(country) &&
           tier < Constants::GetCountryLandmarkTier(country) - 1;
}

// Sets a colour on each block in either branch, so it can be called again after the board changes
// without first restoring the colours. SetOffMode ends the highlighting.
void PlayBoardController::SetOnPlusItemBoard() {
    Debug::Log("SetOnPlusItemBoard");
    for (auto& column : _tileList) {
        for (TileController* tile : column) {
            BlockController* block = tile->GetBlock();
            if (!block) continue;
            if (CheckPossibleTierUpBlock(*block)) {
                block->SetBlockOriginColor();
            } else {
                block->SetBlockColor(DisabledColor());
            }
        }
    }
}

void PlayBoardController::SetOnCleanerItemBoard() {
    for (auto& column : _tileList) {
        for (TileController* tile : column) {
            BlockController* block = tile->GetBlock();
            if (!block) continue;
            if (TierOf(*block) > 0) {
                block->SetBlockOriginColor();
            } else {
                block->SetBlockColor(DisabledColor());
            }
        }
    }
}

void PlayBoardController::SetOffMode() {
    for (auto& column : _tileList) {
        for (TileController* tile : column) {
            if (BlockController* block = tile->GetBlock()) block->SetBlockOriginColor();
        }
    }
}

void PlayBoardController::DestroyBlock(BlockController* block) {
    TileController* tile = block->GetTile();
    // The link is read before the block goes back to the pool. The tile is emptied only if it
    // holds this very block, so a merged-away block cannot wipe its partner's tile. No snapshot is
    // recorded here.
    const bool onTile = tile && tile->GetBlock() == block;
    TurnInBlock(block);
    if (onTile) EmptyTile(tile);
}

void PlayBoardController::ClearAllRide() {
    StartRoutine(DelayOnInput(), "DelayOnInput");
    for (size_t i = _lendBlockList.size(); i-- > 0;) {
        BlockController* block = _lendBlockList[i];
        if (TileController* tile = block->GetTile(); tile && tile->GetBlock() == block) EmptyTile(tile);
        TurnInBlock(block);
    }
    // Makes the model empty even where no lent block was linked to a tile. Nothing is recorded or
    // written, so the snapshots still hold earlier boards.
    _board = Board();
}

void PlayBoardController::SortBuilding() {
    // Each block takes the tier the model holds for it before the tiles are emptied.
    for (BlockController* block : _lendBlockList) block->SetTier(TierOf(*block));
    // Sorts upward while the placing loop reads from the end, so the highest tier is placed first.
    // Stability keeps blocks of equal tier in their lent order.
    std::stable_sort(
        _lendBlockList.begin(), _lendBlockList.end(),
        [](const BlockController* a, const BlockController* b) { return a->GetTier() < b->GetTier(); });
    // The tiles are emptied in a pass of their own; mixed with the placing below, a later block
    // could clear a tile that has just been filled.
    for (BlockController* block : _lendBlockList) {
        if (TileController* tile = block->GetTile(); tile && tile->GetBlock() == block) EmptyTile(tile);
    }
    // Fills in a snake from the far corner: (3, 3), (2, 3), (1, 3), (0, 3), then (0, 2), (1, 2)
    // and on to (3, 2), so neighbours in the order are neighbours on the board.
    int x = _mapSize - 1, y = _mapSize - 1;
    int step = -1;  // Left first, then Right on the next row down
    for (size_t i = _lendBlockList.size(); i-- > 0 && y >= 0;) {
        BlockController* block = _lendBlockList[i];
        StopBlockAnimations(*block);
        block->ApplyTier();
        PlaceOnTile(block, _tileList[x][y]);
        block->transform().SetLocalScale({0, 0, 0});
        Tween::Scale(block->node(), Vector3(1.0f), kSortSpawnSeconds, Ease::OutBack);
        // At the end of a row the direction flips and y drops while x stays, which makes the next
        // row start right below the last block.
        if (x + step < 0 || x + step >= _mapSize) {
            step = -step;
            --y;
        } else {
            x += step;
        }
    }
    SaveCurrentBlockState();
    WriteResumeData();
}

// Holds input for half a second through the listeners, as the board does not handle input itself.
Routine PlayBoardController::DelayOnInput() {
    _listeners.Each([](BoardListener& l) { l.OnInputHeld(true); });
    co_await Wait(0.5);
    _listeners.Each([](BoardListener& l) { l.OnInputHeld(false); });
}

void PlayBoardController::DelayedFoundTreasure() {
    StartRoutine(DelayedFoundTreasureRoutine(), "DelayedFoundTreasure");
}

// The effect appears half a second after the tier is reached and the screen another half second
// later. The treasure tutorial takes precedence in the first country, then the found screen if the
// treasure is a collection one, otherwise the quiz.
Routine PlayBoardController::DelayedFoundTreasureRoutine() {
    Debug::Log("DelayedFoundTreasure");
    co_await Wait(0.5);
    SetTreasureEffectOnOff(true);
    co_await Wait(0.5);
    if (GameData::GetIsPlayTutorialClear() && !GameData::GetIsTreasureTutorialClear() &&
        GameData::GetSelectedCountryIndex() == 0) {
        if (auto* tutorial = TreasureTutorialUIController::_instance.Get())
            tutorial->SetOnUI(Enums::TreasureTutorialType::InGame_Found);
    } else if (TreasureManager::_instance && TreasureManager::_instance->GetIsCollection()) {
        if (auto* found = FoundTreasureUIController::_instance.Get()) found->SetOnUI(true);
    } else {
        if (auto* quiz = QuizUIController::_instance.Get()) quiz->SetOnUI(false);
    }
    // Sent whichever branch ran, even when its screen does not exist, so a listener waiting for
    // the treasure is not left hanging.
    _listeners.Each([](BoardListener& l) { l.OnTreasureShown(); });
}

void PlayBoardController::SetTreasureEffectOnOff(bool isOn) {
    if (!_treasureEffectObject) return;
    _treasureEffectObject->SetActive(isOn);
    // The position is looked up at each switch-on, since the block may stand elsewhere by then;
    // switching off leaves it as it was.
    if (isOn) _treasureEffectObject->transform.SetPosition(GetTreasrueTutorialTileBlockPosition());
}

Vector3 PlayBoardController::GetTreasrueTutorialTileBlockPosition() const {
    const int tier = TreasureManager::_instance.Get() ? TreasureManager::_instance->GetSelectedTier() : 0;
    Vector3 position(0, 0, 0);
    for (int x = 0; x < _mapSize; ++x) {
        for (int y = 0; y < _mapSize; ++y) {
            // The search does not stop at a match, so among several tiles of this tier the one
            // with the highest x, then the highest y, wins. Without a match the origin is
            // returned.
            if (_board.At(x, y) == tier) position = _tileList[x][y]->transform().position();
        }
    }
    return position;
}

// ---- the play lesson's fixed board ----

void PlayBoardController::PlayTutorialRegenerateBoard() {
    ClearBoard();
    PlayTutorialConstructBlock(1, 1);
    PlayTutorialConstructBlock(2, 3);
    SaveCurrentBlockState();
}

void PlayBoardController::PlayTutorialConstructBlock(int x, int y) {
    FixedConstructBlock(x, y, 1);
}

// Keeps the order of Respawn, including the return of merged-away blocks before the new one is
// rented.
void PlayBoardController::PlayTutorialRespawn() {
    EndMove();
    PlayTutorialRandomConstructBlock();
    _isMoveSound = false;
    _isMergeSound = false;
    SaveCurrentBlockState();
}

void PlayBoardController::PlayTutorialRandomConstructBlock() {
    // Without a lesson callback the step is 0, which has no fixed tile, so an error is logged and
    // no block is placed.
    const int step = _lessonStep ? _lessonStep() : 0;
    switch (step) {
        case 6:
            PlayTutorialConstructBlock(0, 3);
            break;
        case 9:
            PlayTutorialConstructBlock(2, 3);
            break;
        case 14:
        case 16:
            PlayTutorialConstructBlock(0, 2);
            break;
        default:
            Debug::LogError("PlayTutorialRandomConstructBlock: no fixed tile at step " +
                            std::to_string(step));
    }
}

Vector3 PlayBoardController::GetPlayTutorialTileBlockPosition() const {
    TileController* tile = GetTile(3, 3);
    return tile ? tile->transform().position() : Vector3(0, 0, 0);
}

void PlayBoardController::ApplyStageMaterial() {
    if (!_stageBaseObject) return;
    auto* renderer = _stageBaseObject->GetComponent<MeshRenderer>();
    // A negative country index becomes a huge unsigned value and fails the bounds test below, so
    // the base keeps the material it has.
    const auto slot = static_cast<size_t>(GameData::GetSelectedCountryIndex());
    if (renderer && slot < _stageBaseList.size()) renderer->sharedMaterial = _stageBaseList[slot];
}
