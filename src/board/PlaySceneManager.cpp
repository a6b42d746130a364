/*
 * Carries a game from its opening choice to the landmark's celebration. StartScene takes the first
 * opening that fits; the ones that don't wait for a story or a panel call BoardSetting, whose
 * routine raises the board, fills it, and opens input or starts the lesson. Swipes and arrow keys
 * meet in ProcessSwipe, which closes input and starts the turn coroutine; CheckGameClear reopens
 * it after a spawn unless a celebration begins. Tier-up and removal bypass the turn:
 * ReadPickingTap finds the tapped block while one of those modes is on. Routines that wait look
 * the board or block up again afterwards, since either may have gone with the scene.
 */
#include "board/PlaySceneManager.h"

#include <string>

#include "audio/AudioManager.h"
#include "board/EffectManager.h"
#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "story/CutSceneUIController.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/services/Services.h"
#include "treasure/TreasureManager.h"
#include "treasure/TreasureTutorialUIController.h"
#include "ui/AndroidBackButtonManager.h"

namespace {

// The time BoardSettingRoutine leaves between MoveUpBoard and InitBoard, so the tiles are made
// only after this wait.
constexpr float kBoardRiseSeconds = 1.5f;
constexpr float kTutorialDelay = 0.5f;
constexpr float kWandDelay = 0.5f;
constexpr float kZoomOutDelay = 3.0f;

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

// Read afresh on each call, so the tier follows the country selected at that moment.
int LandmarkTier() {
    return Constants::GetCountryLandmarkTier(GameData::GetSelectedCountryIndex());
}

}  // namespace

// Leaves the old board's listeners before the context is replaced; afterwards the old handle is
// lost and this object could no longer unsubscribe from that board. An empty handle on either side
// is skipped.
void PlaySceneManager::SetPlayContext(const PlayContext& play) {
    if (auto* old = _play.board.Get()) old->RemoveListener(*this);
    _play = play;
    if (auto* board = _play.board.Get()) board->AddListener(*this);
}

// The board may outlive this object, so it must not keep it as a listener. If the board went
// first, its weak handle is empty and nothing is left to undo.
void PlaySceneManager::OnDestroy() {
    if (auto* board = _play.board.Get()) board->RemoveListener(*this);
}

PlayBoardController* PlaySceneManager::GetPlayBoard() const {
    return _play.board.Get();
}

// ---- how the game begins ----

void PlaySceneManager::StartScene() {
    auto hideTreasure = [this] {
        _listeners.Each([](PlaySessionListener& l) { l.OnGameBegins(false); });
    };
    // The tests below run in order and the first match returns, so moving one changes which
    // opening wins when several conditions hold.
    const int country = GameData::GetSelectedCountryIndex();
    const int cutScenes = GameData::GetCutSceneCount();
    // A story that opens the scene: the strips wait out of sight for the board.
    auto hideStrips = [this] {
        _listeners.Each([](PlaySessionListener& l) { l.OnStoryOpensScene(); });
    };
    if (cutScenes == 0) {
        hideTreasure();
        hideStrips();
        if (auto* cut = CutSceneUIController::_instance.Get()) cut->SetCutScene(Enums::CutSceneType::Opening);
        return;
    }
    // BoardSettingRoutine reads the same tutorial flag after the rise and takes its lesson path,
    // so no lesson argument is passed here.
    if (!GameData::GetIsPlayTutorialClear() && country == 0) {
        hideTreasure();
        BoardSetting(false, 0);
        return;
    }
    if (cutScenes == 1 && country == 2) {
        hideTreasure();
        hideStrips();
        if (auto* cut = CutSceneUIController::_instance.Get()) cut->SetCutScene(Enums::CutSceneType::Desert);
        return;
    }
    // The tutorial opens in this same call, while the board's routine still has its 1.5 s rise to
    // wait out.
    if (cutScenes == 3 && !GameData::GetIsTreasureTutorialClear() && country == 0) {
        BoardSetting(false, 0);
        hideTreasure();
        if (auto* tutorial = TreasureTutorialUIController::_instance.Get())
            tutorial->SetOnUI(Enums::TreasureTutorialType::InGame);
        return;
    }
    // A found tier of 0 or 1 goes straight to the board: no boost is offered, no treasure is
    // looked up, and the continuous-play and language flags stay as they are.
    if (GameData::GetCountryFoundTier(country) <= 1) {
        hideTreasure();
        BoardSetting(false, 0);
        return;
    }
    const TreasureManager* treasure = TreasureManager::_instance.Get();
    if (!treasure || !treasure->GetIsTreasure() || treasure->GetIsClear() ||
        treasure->GetSelectedCountry() != country) {
        hideTreasure();
        // Continuous play and a language change each skip the boost offer once, then clear their
        // flag. Otherwise the offer is made, and the board is set up here only if no listener
        // takes it; doing both would set it up twice.
        if (GameData::GetIsContinuousPlay()) {
            GameData::SetIsContinuousPlay(false);
            BoardSetting(false, 0);
        } else if (GameData::GetChangeLanguage()) {
            BoardSetting(false, 0);
            GameData::SetChangeLanguage(false);
        } else if (!_listeners.Any([](PlaySessionListener& l) { return l.OnStartBoostOffered(); })) {
            BoardSetting(false, 0);
        }
        return;
    }
    const auto selected = GameData::GetSelectedCountry();
    Services::Analytics().LogEvent(
        "DelaytedTreasure",
        {{"Country_Index", country},
         {"Country_Name", Enums::CountryName(selected)},
         {"Delayed_Treasure_Stage",
          TreasureManager::HasInstance() ? TreasureManager::GetSharedInstance().GetDelayedTime() : 0}});
    _listeners.Each([](PlaySessionListener& l) { l.OnGameBegins(true); });
    // The flag changes nothing in this branch, but left set it would suppress the boost offer in a
    // later game without a treasure.
    if (GameData::GetIsContinuousPlay()) GameData::SetIsContinuousPlay(false);
    BoardSetting(false, 0);
}

// Returns before the board is ready, as the work runs in a routine. `tier` matters only with
// `isStartBoost`.
void PlaySceneManager::BoardSetting(bool isStartBoost, int tier) {
    StartRoutine(BoardSettingRoutine(isStartBoost, tier), "BoardSetting");
}

Routine PlaySceneManager::BoardSettingRoutine(bool isStartBoost, int tier) {
    auto& audio = AudioManager::GetSharedInstance();
    audio.SetBgmVolume(1.0f);
    audio.PlayBGM(GameData::GetSelectedCountryIndex(), 1.0f);
    if (PlayBoardController* board = GetPlayBoard()) board->MoveUpBoard();
    co_await Wait(kBoardRiseSeconds);
    PlayBoardController* board = GetPlayBoard();
    if (!board) co_return;
    board->InitBoard(4);
    if (GameData::GetIsPlayTutorialClear()) {
        board->RegenerateBoard();
        RegenerateGame();
        // The boost block is added after RegenerateBoard has run, and both saves follow the spawn
        // so that they include it. No wait separates this from RegenerateGame, so no swipe gets in
        // between.
        if (isStartBoost) {
            board->Respawn(tier);
            board->SaveFoundProgress();
            board->WriteResumeData();
        }
        co_return;
    }
    // This path doesn't open _isInputEnable. The lesson's own pointer handlers don't test it.
    _listeners.Each([](PlaySessionListener& l) { l.OnLessonBoardReady(); });
    Debug::Log("DelayedTutorialOn");
    co_await Wait(kTutorialDelay);
    _listeners.Each([](PlaySessionListener& l) { l.OnLessonOpens(); });
}

void PlaySceneManager::RegenerateGame() {
    Debug::Log("RegenerateGame");
    _isInputEnable = true;
    _listeners.Each([](PlaySessionListener& l) { l.OnGameReady(); });
    // A landmark already on the board when the game begins counts as celebrated; without this the
    // next CheckGameClear could start the celebration again.
    if (GetPlayBoard() && GetPlayBoard()->FindBlockByTier(LandmarkTier())) {
        Debug::Log("landmark != null ");
        _isZoomIn = true;
    }
}

// ---- input ----

void PlaySceneManager::PointerDown(Vector2 position) {
    Debug::Log("PointerDown");
    // A press during a turn isn't recorded, so dragging that finger on after the turn does nothing
    // until it is lifted and pressed again.
    if (!_isInputEnable) return;
    _startPos = _oldPos = Vector3(position, 0);
    _isSwipeStart = true;
}

void PlaySceneManager::PointerUp() {
    _isSwipeStart = false;
}

void PlaySceneManager::OnDrag(Vector2 position) {
    if (!_isInputEnable || _isEvolveMode || _isDestroyMode || !_isSwipeStart || _isQuizMode) return;
    const Vector3 pointer(position, 0);
    // The distance from the press decides whether this is a swipe; the direction comes from the
    // last step alone. Pressed at (100,100), a drag to (130,130) covers about 42 and only moves
    // _oldPos; going on to (140,140) covers about 57, and the step (10,10) gives Right. A purely
    // horizontal or vertical step gives None, and the next drag event tries again.
    if (glm::distance(_startPos, pointer) > kSwipeDistance) {
        // The board is shown turned by 45 degrees: each diagonal is one of its edges.
        const Vector3 d = pointer - _oldPos;
        Direction dir = Direction::None;
        if (d.x < 0 && d.y > 0)
            dir = Direction::Upper;
        else if (d.x < 0 && d.y < 0)
            dir = Direction::Left;
        else if (d.x > 0 && d.y > 0)
            dir = Direction::Right;
        else if (d.x > 0 && d.y < 0)
            dir = Direction::Lower;
        if (dir != Direction::None) ProcessSwipe(dir);
    }
    _oldPos = pointer;
}

void PlaySceneManager::TutorialPointerDown(Vector2 position) {
    _startPos = _oldPos = Vector3(position, 0);
    _isSwipeStart = true;
}

void PlaySceneManager::TutorialPointerUp() { _isSwipeStart = false; }

void PlaySceneManager::TutorialOnDrag(Vector2 position) {
    const int step = LessonStep();
    // Step 9 accepts only Upper; 6, 14 and 16 accept only Right. Without a _lessonStep callback
    // the step is 0 and drags are ignored.
    if (step != 6 && step != 9 && step != 14 && step != 16) return;
    const Vector3 pointer(position, 0);
    if (glm::distance(_startPos, pointer) > kSwipeDistance) {
        const Vector3 d = pointer - _oldPos;
        if (step == 9) {
            if (d.x < 0 && d.y > 0) ProcessSwipe(Direction::Upper);
        } else if (d.x > 0 && d.y > 0) {
            ProcessSwipe(Direction::Right);
        }
    }
    _oldPos = pointer;
}

// Both flags drop before the routine starts, so the rest of the same drag can't begin a second
// turn. The routine's name is what IsTurnRunning looks for.
void PlaySceneManager::ProcessSwipe(Direction dir) {
    _isInputEnable = false;
    _isSwipeStart = false;
    StartRoutine(ProcessSwipeCoroutine(dir), kTurnRoutine);
}

void PlaySceneManager::ReadArrowKeys() {
    // Keys pass the same gates as swipes, and nothing opens over the board meanwhile: a panel on
    // top has its own back-key handler on the list.
    Direction dir = Direction::None;
    if (Input::GetKeyDown(KeyCode::UpArrow))
        dir = Direction::Upper;
    else if (Input::GetKeyDown(KeyCode::DownArrow))
        dir = Direction::Lower;
    else if (Input::GetKeyDown(KeyCode::LeftArrow))
        dir = Direction::Left;
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        dir = Direction::Right;
    if (_isEvolveMode || _isDestroyMode || _isQuizMode ||
        AndroidBackButtonManager::GetSharedInstance().GetBackButtonListCount() > 1) {
        // Drops a key kept from an earlier turn, so that it doesn't move the board when the mode
        // or panel closes.
        _keptKey = Direction::None;
        return;
    }
    if (!_isInputEnable) {
        // A key pressed while the turn still plays is kept (the latest one) and played after it;
        // a turn that ends without giving the board back (the landmark) drops it.
        if (IsTurnRunning()) {
            if (dir != Direction::None) _keptKey = dir;
        } else {
            _keptKey = Direction::None;
        }
        return;
    }
    // A key pressed in this frame wins over the kept one, and the kept one is cleared either way,
    // so one call starts at most one turn.
    if (dir == Direction::None) dir = _keptKey;
    _keptKey = Direction::None;
    if (dir != Direction::None) ProcessSwipe(dir);
}

void PlaySceneManager::Update() {
    ReadArrowKeys();
    ReadPickingTap();
}

// ---- the turn ----

Routine PlaySceneManager::ProcessSwipeCoroutine(Direction dir) {
    PlayBoardController* board = GetPlayBoard();
    if (!board) co_return;
    board->MoveTileDirection(dir);
    if (!GameData::GetIsPlayTutorialClear()) {
        board->_moveCount = 0;
        // The lesson takes over: its fixed spawn and its next step.
        board->EndTurn(false, true);
        co_return;
    }
    // _moveCount carries the result of the move: above zero, something moved and a block is due.
    // It is zeroed before the wait so the next turn starts clean.
    if (board->_moveCount > 0) {
        board->_moveCount = 0;
        co_await Wait(kRespawnDelay);
        board = GetPlayBoard();
        if (!board) co_return;
        // Results from 0 to 89 spawn tier 1 and the rest tier 2, about nine spawns in ten being
        // tier 1.
        const int r = Random::Range(0, 100);
        board->Respawn(r < 90 ? 1 : 2);
        // Runs after the spawn and before EndTurn: input is open again when the turn is announced,
        // unless the landmark was found, in which case it stays closed.
        CheckGameClear();
        board->EndTurn(true);
        co_return;
    }
    // Opened before EndTurn, so whatever a listener does to input on a stuck board isn't
    // overwritten.
    _isInputEnable = true;
    // The board answers whether a move remains, and a stuck board goes to the game-over panel.
    board->EndTurn(false);
}

// ---- picking a block ----

void PlaySceneManager::SetOnOffEvolveMode(bool isOn) {
    _isEvolveMode = isOn;
    // Ends a drag already under way, so it can't turn into a swipe once the mode is off.
    _isSwipeStart = false;
}

void PlaySceneManager::SetOnOffDestroyMode(bool isOn) {
    _isDestroyMode = isOn;
    _isSwipeStart = false;
}

// Gives null without a camera, when the ray hits nothing, or when the hit node isn't tagged as a
// tile.
TileController* PlaySceneManager::TileUnderPointer() const {
    if (!_mainCam) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(_mainCam->ScreenPointToRay(Input::mousePosition()), hit)) return nullptr;
    Node* node = hit.node();
    if (!node || node->tag != "TileTag") return nullptr;
    return node->GetComponent<TileController>();
}

void PlaySceneManager::ReadPickingTap() {
    const bool picking = _isEvolveMode || _isDestroyMode;
    if (!picking) return;
    if (Input::GetMouseButtonDown(0) && _mainCam) {
        RaycastHit hit;
        if (Physics::Raycast(_mainCam->ScreenPointToRay(Input::mousePosition()), hit)) {
            Node* node = hit.node();
            if (node && node->tag == "TileTag") _touchedTile = node->GetComponent<TileController>();
            _skillModeTouchDown = true;
        }
    }
    // A release counts only after a press that hit something while picking, and not while the
    // confirm panel holds _isMagicStickMode.
    if (!Input::GetMouseButtonUp(0) || !_skillModeTouchDown || _isMagicStickMode) return;
    // A tap on an empty tile spends nothing and leaves the mode on.
    if (!_touchedTile || !_touchedTile->GetBlock()) return;
    // Press and release on the same tile.
    if (TileUnderPointer() != _touchedTile) return;
    BlockController& block = *_touchedTile->GetBlock();
    if (_isEvolveMode)
        TapOnBlockInEvolveMode(block);
    else
        TapOnBlockInDestroyMode(block);
}

void PlaySceneManager::TapOnBlockInEvolveMode(BlockController& block) {
    PlayBoardController* board = GetPlayBoard();
    if (!board || !board->CheckPossibleTierUpBlock(block)) return;
    // Tier 10 and up asks first, tier 9 is raised at once. Nothing is spent on this path, and the
    // flag is set only if a panel took the question, as it blocks further taps.
    if (board->TierOf(block) > 9) {
        if (_listeners.Any([&block](PlaySessionListener& l) { return l.OnTierUpConfirmAsked(block); }))
            _isMagicStickMode = true;
        return;
    }
    PlaySound("Sounds/New_Sound/ITEM_MAGICSTICK");
    GameData::UseItem(Enums::ItemType::TierUp, 1);
    _listeners.Each([](PlaySessionListener& l) { l.OnTierUpApplied(); });
    _isSwipeStart = false;
    _isEvolveMode = false;
    board->PlusOneTier(&block);
    // Only ApplyTier, the pop and the landmark check wait 0.5 s; the saves below run in this call,
    // so leaving during the effect doesn't skip them.
    StartRoutine(DelayApplyMagicStick(Ref<BlockController>(&block)), "DelayApplyMagicStick");
    board->SaveCurrentBlockState();
    board->WriteResumeData();
    board->SetOffMode();
    _skillModeTouchDown = false;
}

void PlaySceneManager::TapOnBlockInDestroyMode(BlockController& block) {
    PlayBoardController* board = GetPlayBoard();
    if (!board) return;
    PlaySound("Sounds/SFX/item_hammer");
    GameData::SaveData(false);
    _isInputEnable = false;
    _isDestroyMode = false;
    _isSwipeStart = false;
    board->SetOffMode();
    // The effect needs the block's position, so it is played before DestroyBlock. The saves come
    // after it, to record the board without the block.
    if (EffectManager::_instance) EffectManager::_instance->PlayCleanerEffect(block.transform().position());
    board->DestroyBlock(&block);
    board->SaveCurrentBlockState();
    board->WriteResumeData();
    _isInputEnable = true;
    _skillModeTouchDown = false;
    _listeners.Each([](PlaySessionListener& l) { l.OnBlockRemoved(); });
}

// Plays the effect, applies the tier and checks for the landmark; it neither spends the item nor
// calls PlusOneTier.
void PlaySceneManager::ApplyMagicStick(BlockController* block) {
    StartRoutine(DelayApplyMagicStick(Ref<BlockController>(block)), "DelayApplyMagicStick");
}

// The handle is tested on both sides of the wait, as the block may go meanwhile. CheckGameClear
// runs regardless, since a raised block can be the landmark.
Routine PlaySceneManager::DelayApplyMagicStick(Ref<BlockController> block) {
    if (block && EffectManager::_instance)
        EffectManager::_instance->PlayMagicWandEffect(block->transform().position());
    co_await Wait(kWandDelay);
    if (block) {
        block->ApplyTier();
        if (PlayBoardController* board = GetPlayBoard()) board->BlockPopAnimation(block.Get());
    }
    CheckGameClear();
}

// ---- the landmark ----

void PlaySceneManager::CheckGameClear() {
    PlayBoardController* board = GetPlayBoard();
    BlockController* landmark = board ? board->FindBlockByTier(LandmarkTier()) : nullptr;
    // Celebrates once, and only for a country beyond the cleared ones: with clear index 1, a
    // landmark in country 2 qualifies, while one in country 1 just reopens input. The celebration
    // branch leaves _isInputEnable untouched, so after a swipe the board stays closed.
    if (!_isZoomIn && GameData::GetSelectedCountryIndex() > GameData::GetClearCountryIndex() && landmark) {
        StartRoutine(BgmDuckRoutine(), "BgmDuck");
        PlaySound("Sounds/New_Sound/BUILD_LANDMARK");
        if (auto* camera = _play.camera.Get()) camera->SetZoomTarget(&landmark->node());
        _listeners.Each([landmark](PlaySessionListener& l) { l.OnLandmarkCelebrated(*landmark); });
        StartRoutine(ZoomOutAction(), "ZoomOutAction");
        GameData::ClearPrevData();
        _isZoomIn = true;
        return;
    }
    _isInputEnable = true;
}

Routine PlaySceneManager::BgmDuckRoutine() {
    // Kept across the wait so that both fades address the same music even if the selection
    // changes.
    const int music = GameData::GetSelectedCountryIndex();
    AudioManager::GetSharedInstance().FadeBgm(music, 0.1f, 0.3f);
    // Brings the music back half a second before ZoomOutAction releases the camera.
    co_await Wait(2.5);
    AudioManager::GetSharedInstance().FadeBgm(music, 1.0f, 0.7f);
}

Routine PlaySceneManager::ZoomOutAction() {
    Debug::Log("ZoomOutAction");
    co_await Wait(kZoomOutDelay);
    if (auto* camera = _play.camera.Get()) camera->SetZoomOut();
    const int clear = GameData::GetClearCountryIndex();
    const int selected = GameData::GetSelectedCountryIndex();
    Debug::Log("ClearCountryIndex() " + std::to_string(clear) +
               " SelectedCountryIndex : " + std::to_string(selected));
    // With clear index 1, country 2 gives true and country 3 false. Both indices are read after
    // the 3 s wait, so raising the clear index to 2 during it would make country 2 false as well.
    const bool completesNext = selected == clear + 1;
    _listeners.Each([completesNext](PlaySessionListener& l) { l.OnLandmarkShown(completesNext); });
}
