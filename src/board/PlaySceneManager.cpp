#include "board/PlaySceneManager.h"

#include <string>

#include "audio/AudioManager.h"
#include "board/EffectManager.h"
#include "board/InGameCameraController.h"
#include "board/MagicStickUIController.h"
#include "board/NoMoreMoveUIController.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneUIController.h"
#include "board/ResultUIController.h"
#include "board/StartItemUIController.h"
#include "board/TutorialUIController.h"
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

constexpr float kBoardRiseSeconds = 1.5f;
constexpr float kTutorialDelay = 0.5f;
constexpr float kWandDelay = 0.5f;
constexpr float kZoomOutDelay = 3.0f;

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}

int LandmarkTier() {
    return Constants::GetCountryLandmarkTier(GameData::GetSelectedCountryIndex());
}

PlayBoardController* BoardController() {
    return PlayBoardController::_instance.Get();
}
PlaySceneUIController* Screen() {
    return PlaySceneUIController::_instance.Get();
}

}  // namespace

void PlaySceneManager::Awake() {
    _instance.Set(this);
}

void PlaySceneManager::OnDestroy() {
    _instance.Clear(this);
}

// ---- how the game begins ----

void PlaySceneManager::StartScene() {
    PlaySceneUIController* screen = Screen();
    auto hideTreasure = [screen] {
        if (screen) screen->SetTreasureUI(false);
    };
    const int country = GameData::GetSelectedCountryIndex();
    const int cutScenes = GameData::GetCutSceneCount();
    if (cutScenes == 0) {
        hideTreasure();
        if (auto* cut = CutSceneUIController::_instance.Get()) cut->SetCutScene(Enums::CutSceneType::Opening);
        return;
    }
    if (!GameData::GetIsPlayTutorialClear() && country == 0) {
        hideTreasure();
        BoardSetting(false, 0);
        return;
    }
    if (cutScenes == 1 && country == 2) {
        hideTreasure();
        if (auto* cut = CutSceneUIController::_instance.Get()) cut->SetCutScene(Enums::CutSceneType::Desert);
        return;
    }
    if (cutScenes == 3 && !GameData::GetIsTreasureTutorialClear() && country == 0) {
        BoardSetting(false, 0);
        hideTreasure();
        if (auto* tutorial = TreasureTutorialUIController::_instance.Get())
            tutorial->SetOnUI(Enums::TreasureTutorialType::InGame);
        return;
    }
    if (GameData::GetCountryFoundTier(country) <= 1) {
        hideTreasure();
        BoardSetting(false, 0);
        return;
    }
    const TreasureManager* treasure = TreasureManager::_instance.Get();
    if (!treasure || !treasure->GetIsTreasure() || treasure->GetIsClear() ||
        treasure->GetSelectedCountry() != country) {
        hideTreasure();
        if (GameData::GetIsContinuousPlay()) {
            GameData::SetIsContinuousPlay(false);
            BoardSetting(false, 0);
        } else if (GameData::GetChangeLanguage()) {
            BoardSetting(false, 0);
            GameData::SetChangeLanguage(false);
        } else if (StartItemUIController::_instance) {
            StartItemUIController::_instance->SetOnUI();
        } else {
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
    if (screen) screen->SetTreasureUI(true);
    if (GameData::GetIsContinuousPlay()) GameData::SetIsContinuousPlay(false);
    BoardSetting(false, 0);
}

void PlaySceneManager::BoardSetting(bool isStartBoost, int tier) {
    StartRoutine(BoardSettingRoutine(isStartBoost, tier), "BoardSetting");
}

Routine PlaySceneManager::BoardSettingRoutine(bool isStartBoost, int tier) {
    auto& audio = AudioManager::GetSharedInstance();
    audio.SetBgmVolume(1.0f);
    audio.PlayBGM(GameData::GetSelectedCountryIndex(), 1.0f);
    if (BoardController()) BoardController()->MoveUpBoard();
    co_await Wait(kBoardRiseSeconds);
    PlayBoardController* board = BoardController();
    if (!board) co_return;
    board->InitBoard(4);
    if (GameData::GetIsPlayTutorialClear()) {
        board->RegenerateBoard();
        RegenerateGame();
        if (isStartBoost) board->Respawn(tier);
        co_return;
    }
    if (Screen()) Screen()->SetPlayTutorialOnOffUI(false);
    Debug::Log("DelayedTutorialOn");
    co_await Wait(kTutorialDelay);
    if (auto* tutorial = TutorialUIController::_instance.Get()) tutorial->SetOnUI();
}

void PlaySceneManager::RegenerateGame() {
    Debug::Log("RegenerateGame");
    _isInputEnable = true;
    RefreshItemButtons();
    if (BoardController() && BoardController()->FindBlockByTier(LandmarkTier())) {
        Debug::Log("landmark != null ");
        _isZoomIn = true;
    }
}

void PlaySceneManager::RefreshItemButtons() {
    PlaySceneUIController* screen = Screen();
    PlayBoardController* board = BoardController();
    if (!screen || !board) return;
    screen->SetItemButtonInteractable(Enums::ItemType::Undo, board->CheckPossibleUndoItem());
    screen->SetItemButtonInteractable(Enums::ItemType::ClearLowTier, board->CheckPossibleClearLowTierItem());
    screen->SetItemButtonInteractable(Enums::ItemType::TierUp, true);
}

// ---- input ----

void PlaySceneManager::PointerDown(Vector2 position) {
    Debug::Log("PointerDown");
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
    const int step = TutorialUIController::_instance.Get() ? TutorialUIController::_instance->GetIndex() : 0;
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
    PlayBoardController* board = BoardController();
    if (!board) co_return;
    board->MoveTileDirection(dir);
    if (!GameData::GetIsPlayTutorialClear()) {
        board->_moveCount = 0;
        if (auto* tutorial = TutorialUIController::_instance.Get()) tutorial->ProcessTutorialMove();
        co_return;
    }
    if (board->_moveCount > 0) {
        board->_moveCount = 0;
        co_await Wait(kRespawnDelay);
        board = BoardController();
        if (!board) co_return;
        const int r = Random::Range(0, 100);
        board->Respawn(r < 90 ? 1 : 2);
        CheckGameClear();
        RefreshItemButtons();
        if (Screen()) Screen()->CheckUndoInteractable();
        co_return;
    }
    _isInputEnable = true;
    if (!board->CheckMovable(Direction::Upper) && !board->CheckMovable(Direction::Left)) {
        if (NoMoreMoveUIController::_instance) NoMoreMoveUIController::_instance->SetOnUI(false);
    }
    if (Screen()) Screen()->CheckUndoInteractable();
}

// ---- picking a block ----

void PlaySceneManager::SetOnOffEvolveMode(bool isOn) {
    _isEvolveMode = isOn;
    _isSwipeStart = false;
}

void PlaySceneManager::SetOnOffDestroyMode(bool isOn) {
    _isDestroyMode = isOn;
    _isSwipeStart = false;
}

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
    if (!Input::GetMouseButtonUp(0) || !_skillModeTouchDown || _isMagicStickMode) return;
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
    if (!PlayBoardController::CheckPossibleTierUpBlock(block)) return;
    if (block.GetTier() > 9) {
        if (MagicStickUIController::_instance) {
            MagicStickUIController::_instance->SetOnUI(&block);
            _isMagicStickMode = true;
        }
        return;
    }
    PlaySound("Sounds/New_Sound/ITEM_MAGICSTICK");
    GameData::UseItem(Enums::ItemType::TierUp, 1);
    if (Screen()) {
        Screen()->RefreshItemCount();
        Screen()->SetOffSkillInfoUI();
    }
    _isSwipeStart = false;
    _isEvolveMode = false;
    BoardController()->PlusOneTier(&block);
    StartRoutine(DelayApplyMagicStick(Ref<BlockController>(&block)), "DelayApplyMagicStick");
    BoardController()->SaveCurrentBlockState();
    BoardController()->SetOffMode();
    _skillModeTouchDown = false;
}

void PlaySceneManager::TapOnBlockInDestroyMode(BlockController& block) {
    PlaySound("Sounds/SFX/item_hammer");
    if (Screen()) Screen()->RefreshItemCount();
    GameData::SaveData(false);
    _isInputEnable = false;
    _isDestroyMode = false;
    _isSwipeStart = false;
    PlayBoardController* board = BoardController();
    board->SetOffMode();
    if (EffectManager::_instance) EffectManager::_instance->PlayCleanerEffect(block.transform().position());
    board->DestroyBlock(&block);
    board->SaveCurrentBlockState();
    _isInputEnable = true;
    _skillModeTouchDown = false;
    if (Screen())
        Screen()->SetItemButtonInteractable(Enums::ItemType::ClearLowTier,
                                            board->CheckPossibleClearLowTierItem());
}

void PlaySceneManager::ApplyMagicStick(BlockController* block) {
    StartRoutine(DelayApplyMagicStick(Ref<BlockController>(block)), "DelayApplyMagicStick");
}

Routine PlaySceneManager::DelayApplyMagicStick(Ref<BlockController> block) {
    if (block && EffectManager::_instance)
        EffectManager::_instance->PlayMagicWandEffect(block->transform().position());
    co_await Wait(kWandDelay);
    if (block) {
        block->ApplyTier();
        if (BoardController()) BoardController()->BlockPopAnimation(block.Get());
    }
    CheckGameClear();
}

// ---- the landmark ----

void PlaySceneManager::CheckGameClear() {
    PlayBoardController* board = BoardController();
    BlockController* landmark = board ? board->FindBlockByTier(LandmarkTier()) : nullptr;
    if (!_isZoomIn && GameData::GetSelectedCountryIndex() > GameData::GetClearCountryIndex() && landmark) {
        StartRoutine(BgmDuckRoutine(), "BgmDuck");
        PlaySound("Sounds/New_Sound/BUILD_LANDMARK");
        if (InGameCameraController::_instance)
            InGameCameraController::_instance->SetZoomTarget(&landmark->node());
        if (Screen()) Screen()->SetOnOffMainUI(false);
        StartRoutine(ZoomOutAction(), "ZoomOutAction");
        GameData::ClearPrevData();
        _isZoomIn = true;
        return;
    }
    _isInputEnable = true;
}

Routine PlaySceneManager::BgmDuckRoutine() {
    const int music = GameData::GetSelectedCountryIndex();
    AudioManager::GetSharedInstance().FadeBgm(music, 0.1f, 0.3f);
    co_await Wait(2.5);
    AudioManager::GetSharedInstance().FadeBgm(music, 1.0f, 0.7f);
}

Routine PlaySceneManager::ZoomOutAction() {
    Debug::Log("ZoomOutAction");
    co_await Wait(kZoomOutDelay);
    if (InGameCameraController::_instance) InGameCameraController::_instance->SetZoomOut();
    const int clear = GameData::GetClearCountryIndex();
    const int selected = GameData::GetSelectedCountryIndex();
    Debug::Log("ClearCountryIndex() " + std::to_string(clear) +
               " SelectedCountryIndex : " + std::to_string(selected));
    ResultUIController* result = ResultUIController::_instance.Get();
    if (!result) co_return;
    if (selected == clear + 1)
        result->SetFindLastBuilding();
    else
        result->SetOnUI(1);
}
