/*
 * Shows how a game in a country ended, as the landmark layout or as one of three results, and
 * leads the player on from there. The session's landmark event or a direct call enters through
 * SetFindLastBuilding or SetOnUI; both fill the same nodes, take over the back button, clear the
 * stored game and save. Continue passes from the first to the second through a coroutine that
 * fades the layout out. Hiding the panel makes its content transparent rather than closing it, so
 * both entry points start by making it visible again.
 */
#include "board/ResultUIController.h"

#include <cstdlib>
#include <string>

#include "audio/AudioManager.h"
#include "board/BuildingSpriteList.h"
#include "board/PlayBoardController.h"
#include "board/PlaySceneManager.h"
#include "story/CutSceneUIController.h"
#include "data/Constants.h"
#include "data/GameData.h"
#include "app/LoadingUIController.h"
#include "localization/LocalizationManager.h"
#include "localization/TextLocalizationController.h"
#include "platform/Debug.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneManager.h"
#include "platform/SpriteLoader.h"
#include "platform/Tween.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "art/SpriteManager.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/BlurController.h"
#include "ui/BackgroundManager.h"
#include "ui/FireworksShow.h"

namespace {

void PlaySound(std::string_view path) {
    AudioManager::GetSharedInstance().PlaySimpleSound(path);
}
void TouchSound() {
    PlaySound("Sounds/New_Sound/UI_BUTTON_TOUCH");
}

using Callback = AndroidBackButtonManager::VoidCallback;

constexpr float kAgnesHeight = 300.0f;
// Used for both the fade and the wait after it, so the result opens just as the layout is gone.
constexpr float kLayoutFadeSeconds = 0.2f;

// What tells one result from another: two localization keys and Agnes's face.
struct Kind {
    const char* title;
    const char* line;
    Enums::ExpressionType expression;
};
// Indexed by the clamped clearIndex. The key numbers don't follow the index: kind 1 reads
// Game_Finish3 and kind 2 reads Game_Finish2.
constexpr Kind kKinds[3] = {{"Game_Finish1", "Game_Finish1_Text", Enums::ExpressionType::Wow},
                            {"Game_Finish3", "Game_Finish3_Text", Enums::ExpressionType::Smile},
                            {"Game_Finish2", "Game_Finish2_Text", Enums::ExpressionType::Sad}};

// Gives the ending of a portrait's file name, so the words must match the sprite files.
// Expressions without a case of their own fall back to Smile.
const char* ExpressionName(Enums::ExpressionType expression) {
    switch (expression) {
        case Enums::ExpressionType::Wow:
            return "Wow";
        case Enums::ExpressionType::Sad:
            return "Sad";
        default:
            return "Smile";
    }
}

}  // namespace

// The context is stored first because OnDestroy finds the session through it again. Without a
// session the panel still works, but is opened by direct calls alone.
void ResultUIController::SetPlayContext(const PlayContext& play) {
    _play = play;
    if (auto* session = _play.session.Get()) session->AddListener(*this);
}

// Takes back the registration made in SetPlayContext, so the session doesn't go on calling a
// destroyed controller.
void ResultUIController::OnDestroy() {
    if (auto* session = _play.session.Get()) session->RemoveListener(*this);
}

// Wires whichever buttons exist, then closes the panel until a result is due. The details and
// camera callbacks are looked up at the tap, so the scene may set them after this has run.
void ResultUIController::Start() {
    if (_restartButton)
        _restartButton->AddListener([] {
            TouchSound();
            GameData::ClearPrevData();
            if (LoadingUIController::_instance) LoadingUIController::_instance->SetOnUI();
            SceneManager::LoadSceneAsync("InGameScene");
        });
    if (_goToMainButton)
        _goToMainButton->AddListener([] {
            GameData::ClearPrevData();
            TouchSound();
            if (LoadingUIController::_instance) LoadingUIController::_instance->SetOnUI();
            // The world is noted as the next scene before the loading scene is loaded, which is
            // the one LoadScene is asked for here.
            GameData::SetNextScene(Enums::SceneType::WORLD_SCENE);
            SceneManager::LoadScene(static_cast<int>(Enums::SceneType::LOADING_SCENE));
        });
    if (_continueButton)
        _continueButton->AddListener([this] {
            // A second tap during the fade would start the coroutine again and open the result
            // twice.
            if (_isContinuing) return;
            TouchSound();
            // SetFindLastBuilding turned the blur on and SetOnUI leaves it alone, so it has to go
            // off here.
            if (BlurController::_instance) BlurController::_instance->BlurOnOff(false);
            StartRoutine(ContinueCoroutine(), "ContinueCoroutine");
        });
    if (_moreButton)
        _moreButton->AddListener([this] {
            if (_isContinuing) return;
            TouchSound();
            // Landmark tiers count from 1 and the details' building index from 0, so a landmark of
            // tier 12 is opened as building 11.
            const int country = GameData::GetSelectedCountryIndex();
            // Without the details screen the result stays up rather than fading out for nothing.
            if (!_openBuildingDetail || !_openBuildingDetail(country, Constants::GetCountryLandmarkTier(country) - 1))
                return;
            SetHideUIPanel(true);
        });
    if (_captureButton)
        _captureButton->AddListener([this] {
            TouchSound();
            // With no camera to open, hiding the panel would leave the player with nothing to tap.
            if (!_onCapture) return;
            _onCapture();
            SetHideUIPanel(true);
        });
    if (_nextButton)
        _nextButton->AddListener([this] {
            TouchSound();
            CutSceneUIController* cut = CutSceneUIController::_instance.Get();
            if (!cut) {
                // Without the story scenes the journey goes on where the next cut scene would end: the world.
                GameData::SetNextScene(Enums::SceneType::WORLD_SCENE);
                SceneManager::LoadScene(static_cast<int>(Enums::SceneType::LOADING_SCENE));
                return;
            }
            // The clear country is the one SetFindLastBuilding recorded; UK_2 leads to the ending,
            // any other country to the scene about its landmark.
            cut->SetCutScene(GameData::GetClearCountry() == Enums::Country::UK_2 ? Enums::CutSceneType::Ending
                                                                                  : Enums::CutSceneType::FindMaxTierBuilding);
            CloseUI();
        });
    CloseOnStart();
}

// Sets all six buttons on every call, so none is left over from the layout before. Buttons that
// share a flag appear together, and missing ones are skipped.
void ResultUIController::SetButtons(bool restartAndWorld, bool continueAndMore, bool next, bool capture) {
    auto show = [](Button* button, bool on) {
        if (button) button->node().SetActive(on);
    };
    show(_restartButton, restartAndWorld);
    show(_goToMainButton, restartAndWorld);
    show(_continueButton, continueAndMore);
    show(_moreButton, continueAndMore);
    show(_nextButton, next);
    show(_captureButton, capture);
}

// Prefers the portrait in the chosen dress and falls back to a picture file when there is no
// sprite manager, no sprite or an empty one.
void ResultUIController::SetAgnes(Enums::ExpressionType expression) {
    if (!_agnesImage) return;
    SpritePtr sprite = SpriteManager::_instance.Get() ? SpriteManager::_instance->GetAgnesCostumeSprite(
                                                      GameData::GetSeletedDress(), expression)
                                                : nullptr;
    // Without the scene's portraits, Agnes wears her travelling clothes.
    if (!sprite || sprite->empty())
        sprite = LoadSprite(std::string("Sprites/InGame/Agnes_") + ExpressionName(expression), 200, 260);
    _agnesImage->sprite = sprite;
    // Must come before the height is read, since it resizes the rectangle to the new sprite.
    _agnesImage->SetNativeSize();
    // Portraits come at their own resolution: shown no taller than her place beside the bubble.
    const float height = _agnesImage->node().GetComponent<RectTransform>()->sizeDelta.y;
    // Shrinks but doesn't enlarge: a portrait 600 high gets scale 0.5, one 260 high keeps 1. The
    // scale is set in both cases, which also undoes the one from an earlier portrait.
    const float scale = height > kAgnesHeight ? kAgnesHeight / height : 1.0f;
    _agnesImage->node().transform.SetLocalScale(Vector3(scale, scale, 1));
}

void ResultUIController::Fireworks() {
    if (BackgroundManager::_instance) BackgroundManager::_instance->SetOnFirework();
    AudioManager::GetSharedInstance().PlayAudioSource(Enums::SoundKeyName(Enums::SoundKey::FireWork));
    if (_fireworks) _fireworks->Play(GameData::GetSelectedCountryIndex());
}

// Fills the ordinary result for one kind. Parts that are missing are skipped, but the stored game
// is cleared and saved regardless.
void ResultUIController::SetOnUI(int clearIndex) {
    Debug::Log("ResultUIController SetOnUI : " + std::to_string(clearIndex));
    // Out-of-range values take the nearest kind, so 5 becomes 2 and the table lookups below stay
    // in bounds.
    const int kind = std::clamp(clearIndex, 0, 2);
    _shownKind = kind;
    SetOnPanel(true);
    // After Continue the content has faded to alpha 0; without this the result would open
    // invisible.
    SetHideUIPanel(false);
    const int country = GameData::GetSelectedCountryIndex();
    if (_countryName) {
        if (auto* localized = _countryName->node().GetComponent<TextLocalizationController>())
            localized->SetLocalizationString("Country_" + std::to_string(country));
    }
    if (_resultObject) _resultObject->SetActive(true);
    if (_foundLastBuildingObject) _foundLastBuildingObject->SetActive(false);
    if (LocalizationManager::HasInstance()) {
        auto& l10n = LocalizationManager::GetSharedInstance();
        l10n.SetLabelLocalization(kKinds[kind].title, _resultScript, false);
        l10n.SetLabelLocalizationWithReplace(kKinds[kind].line, _scriptText, "*",
                                             l10n.GetCountryName(GameData::GetSelectedCountry()), false);
    }
    // Found by name, so the prefab's node has to keep the name Image_Building or the picture stays
    // unset.
    if (Node* building = _resultObject ? _resultObject->Find("Image_Building") : nullptr) {
        const int landmark = Constants::GetCountryLandmarkTier(country);
        // With a landmark of tier 12, a found tier of 0 shows tier 1 and one of 13 shows tier 12;
        // Picture then gets the index one lower. The clamp needs a landmark tier of at least 1.
        const int shown = std::clamp(GameData::GetCountryFoundTier(country), 1, landmark);
        if (auto* image = building->GetComponent<Image>())
            image->sprite = BuildingSpriteList::Picture(country, shown - 1);
    }
    SetAgnes(kKinds[kind].expression);
    // Kind 0 follows a completed country, so it offers the next story scene in place of restart
    // and world.
    if (kind == 0)
        SetButtons(false, false, true, true);
    else
        SetButtons(true, false, false, true);
    // Kind 0 adds no sound or music fade of its own: the landmark layout before it has already
    // started them.
    if (kind == 1) {
        Fireworks();
        StartRoutine(BgmFadeCoroutine(1), "BgmFadeCoroutine");
        PlaySound("Sounds/New_Sound/GAME_TRAVEL_END");
    } else if (kind == 2) {
        if (BackgroundManager::_instance) BackgroundManager::_instance->SetOnFirework();
        // Without a board the event reports tier 0.
        const int maxTier =
            _play.board ? _play.board->GetCurrentMaxTier() : 0;
        Services::Analytics().LogEvent("GameOver",
                                       {{"Country_Index", country},
                                        {"Country_Name", Enums::CountryName(GameData::GetSelectedCountry())},
                                        {"MaxTier", maxTier}});
        StartRoutine(BgmFadeCoroutine(2), "BgmFadeCoroutine");
        PlaySound("Sounds/New_Sound/GAME_FAIL");
    }
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &ResultUIController::BackButtonEvent));
    // Cleared before saving, so the save doesn't bring back the game that has just ended.
    GameData::ClearPrevData();
    GameData::SaveData(true);
}

// Returns 0 when there is nothing to measure, which FitCloseUp takes as a reason to do nothing.
// The prefab's 1.5 scale counts too: a 256 wide picture measures 384 before any other scaling.
float ResultUIController::CloseUpPixels() const {
    if (!_foundBuildingImage) return 0;
    const auto* rect = _foundBuildingImage->node().GetComponent<RectTransform>();
    return rect ? rect->screenRect().width : 0;
}

void ResultUIController::FitCloseUp(int pixels) {
    const int country = GameData::GetSelectedCountryIndex();
    // The cast turns a negative country into a huge number, so one comparison rejects both ends of
    // the range.
    if (!_foundBuildingImage || pixels <= 0 || static_cast<size_t>(country) >= _buildingSpriteList.size()) return;
    _foundBuildingImage->sprite = BuildingSpriteList::LandmarkCloseUp(country, pixels);
    // If no close-up could be drawn, the ready picture from the list stands in.
    if (!_foundBuildingImage->sprite || _foundBuildingImage->sprite->empty())
        _foundBuildingImage->sprite = _buildingSpriteList[static_cast<size_t>(country)];
    _closeUpPixels = pixels;
}

void ResultUIController::LateUpdate() {
    // A drawn size of 0 means no close-up has been fitted yet, so there is nothing to compare
    // with.
    if (!_foundLastBuildingObject || !_foundLastBuildingObject->activeInHierarchy() || _closeUpPixels <= 0) return;
    const int seen = static_cast<int>(CloseUpPixels() + 0.5f);
    // Two frames in a row with the same rounded size count as settled; while the panel is popping
    // in the sizes differ and no redraw is spent on them.
    const bool settled = seen == _closeUpLastSeen;
    // Stored before the test below, which asks for a change above 4 percent: drawn at 384, a size
    // of 399 is left alone (15 * 25 = 375) and 400 is redrawn (16 * 25 = 400).
    _closeUpLastSeen = seen;
    // A few percent either way is not worth drawing the landmark again.
    if (settled && seen > 0 && std::abs(seen - _closeUpPixels) * 25 > _closeUpPixels) FitCloseUp(seen);
}

// Fills the landmark layout and records the country as completed. The result that Continue opens
// afterwards relies on the music fade and fireworks started here.
void ResultUIController::SetFindLastBuilding() {
    Debug::Log("SetFindLastBuilding");
    _shownKind = -1;
    SetOnPanel(true);
    SetHideUIPanel(false);
    StartRoutine(BgmFadeCoroutine(0), "BgmFadeCoroutine");
    Fireworks();
    if (BlurController::_instance) BlurController::_instance->BlurOnOff(true);
    if (_resultObject) _resultObject->SetActive(false);
    if (_foundLastBuildingObject) _foundLastBuildingObject->SetActive(true);
    const int country = GameData::GetSelectedCountryIndex();
    // The landmark pictures are rendered the first time a landmark result is shown.
    if (_buildingSpriteList.empty()) _buildingSpriteList = BuildingSpriteList::Landmarks();
    if (_foundBuildingImage && static_cast<size_t>(country) < _buildingSpriteList.size()) {
        if (auto* rect = _foundBuildingImage->node().GetComponent<RectTransform>())
            rect->sizeDelta = {static_cast<float>(BuildingSpriteList::kPictureSize),
                               static_cast<float>(BuildingSpriteList::kPictureSize)};
        // Drawn at the size it takes in the window at rest, not scaled up from the list's; the
        // panel may be mid pop-in now, so the size is taken again once it settles (LateUpdate).
        const float popping = _popNode ? _popNode->transform.localScale().x : 1.0f;
        // Reset first: if FitCloseUp declines, the 0 keeps LateUpdate from working with the size
        // of an earlier landmark.
        _closeUpPixels = 0;
        _closeUpLastSeen = 0;
        // Divides the pop-in scale back out: 192 pixels measured at scale 0.5 gives 384 at rest. A
        // scale of 0 is replaced by 1 to avoid dividing by zero.
        FitCloseUp(static_cast<int>(CloseUpPixels() / (popping > 0 ? popping : 1.0f) + 0.5f));
    }
    if (LocalizationManager::HasInstance()) {
        auto& l10n = LocalizationManager::GetSharedInstance();
        l10n.SetLabelLocalizationWithReplace(
            "Game_Last_Text", _foundBuildingScript, "*",
            l10n.GetBuildingName(GameData::GetSelectedCountry(), Constants::GetCountryLandmarkTier(country)),
            false);
        // The keys count from 1, so country 0 reads Game_Last_Bd1. The text goes into Agnes's
        // bubble, which SetOnUI later overwrites.
        l10n.SetLabelLocalization("Game_Last_Bd" + std::to_string(country + 1), _scriptText, false);
    }
    SetButtons(false, true, false, false);
    SetAgnes(Enums::ExpressionType::Wow);
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &ResultUIController::BackButtonEvent));
    // The next button reads this back to choose its cut scene. It and the clear flag are set
    // before SaveData so that the save includes them.
    GameData::SetClearCountry(country);
    GameData::ClearPrevData();
    GameData::SetIsClearAction(true);
    GameData::SaveData(true);
}

Routine ResultUIController::ContinueCoroutine() {
    // The landmark layout leaves before the result comes, so the two are never seen through each other.
    _isContinuing = true;
    if (_resultCanvasGroup) {
        // A tween still running on this node would fight the fade over the same alpha.
        Tween::Kill(_resultCanvasGroup->node());
        Tween::Fade(*_resultCanvasGroup, 0.0f, kLayoutFadeSeconds, Ease::InQuad);
        co_await Wait(kLayoutFadeSeconds);
    }
    // Released before the result opens, so the buttons answer again when a later landmark is
    // shown.
    _isContinuing = false;
    SetOnUI(0);
}

// Turns the country's music down, waits and brings it back: 37 seconds for the landmark layout, 3
// for kind 1 and 6 for kind 2. The track is read once at the start, so the one turned down is the
// one restored.
Routine ResultUIController::BgmFadeCoroutine(int type) {
    Debug::Log("BgmFadeCoroutine");
    const int music = GameData::GetSelectedCountryIndex();
    AudioManager::GetSharedInstance().FadeBgm(music, 0.1f, 0.3f);
    co_await Wait(type == 0 ? 37.0 : type == 1 ? 3.0 : 6.0);
    AudioManager::GetSharedInstance().FadeBgm(music, 1.0f, 0.7f);
}

// Changes the alpha and leaves the content active, so layout, texts and LateUpdate carry on behind
// the screen in front.
void ResultUIController::SetHideUIPanel(bool isHide) {
    if (_resultCanvasGroup) _resultCanvasGroup->alpha = isHide ? 0.0f : 1.0f;
    // The screen in front brings its own backdrop; the camera needs the board undimmed.
    if (Node* dim = node().Find("Dim")) dim->SetActive(!isHide);
}

// Puts itself back as the handler, so the next press ends up here too and closes nothing.
void ResultUIController::BackButtonEvent() {
    Debug::Log("BackButtonEvent");
    // The result stays until the player picks a way out.
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        Callback::Of(*this, &ResultUIController::BackButtonEvent));
}

void ResultUIController::CloseUI() {
    ClosePanel();
    PlaySound("Sounds/New_Sound/UI_POPUP_CLOSE");
}
