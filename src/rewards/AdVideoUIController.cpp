/*
 * Plays the rewarded video as a trailer drawn live over the game: a turning globe, a merge board,
 * then the logo. Create builds the stage and canvas once, hidden, on a node that outlives scene
 * loads. Update polls the ad service's playback, calls Begin when it starts and End when it stops,
 * and Draw on the frames between. Begin sets the scene's canvases and cameras aside in two lists
 * and End restores them from there, so the two must stay paired. Draw works out the picture from
 * the elapsed time instead of stepping it, and the close question only steers the service, whose
 * playback Update then follows.
 */
#include "rewards/AdVideoUIController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/BoardArt.h"
#include "art/Buildings.h"
#include "art/GlobeArt.h"
#include "audio/AudioManager.h"
#include "localization/LocalizationManager.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/SpriteLoader.h"
#include "platform/Tween.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/UiKit.h"

namespace {

// The order matters: Create fills _logoList in this order and Begin compares the two by index.
// Each code is also part of its sprite's name.
constexpr std::array<const char*, 8> kLogoCodes = {"ko", "en", "ja", "zh-Hans", "zh-Hant", "de", "es", "fr"};
// The stage stands far below every scene, out of sight of the scenes' own cameras.
const Vector3 kStagePosition{0, -4000, 0};
const Vector3 kBoardOffset{300, 0, 0};
// The merge path winds through two rows of the board; each step slides one tile along it.
constexpr std::array<std::pair<int, int>, AdVideoUIController::kMergeSteps + 1> kPath{
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}};
// The tiers the path starts with: 1, 1, 2, ... 7, so each merge makes the next one possible.
constexpr std::array<int, AdVideoUIController::kMergeSteps + 1> kStartTiers{1, 1, 2, 3, 4, 5, 6, 7};
constexpr double kSlideShare = 0.45;  // of a step, the slide before the merge

// Eases in and out between 0 and 1: 0.25 gives about 0.16, 0.5 gives 0.5. Input past either end is
// clamped, so callers may keep passing a growing time and the value rests at 1.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Centres the 4 by 4 grid on the pivot: indices 0 to 3 become -1.5 to 1.5, with the tile's second
// index along z. Tile {3, 1} lies at (1.5, 0.2, -0.5).
Vector3 TilePosition(std::pair<int, int> tile) {
    return {static_cast<float>(tile.first) - 1.5f, 0.2f, static_cast<float>(tile.second) - 1.5f};
}

// The trailer camera's mask holds this layer alone, so a new stage node has to be put on it to be
// seen.
void OnLayer(Node& node) { node.layer = AdVideoUIController::kTrailerLayer; }

// Each model gets a material of its own, so a change such as the unlit sky stays with that model.
// The mesh may be null; the board's blocks start that way and get theirs in DrawBoard.
MeshRenderer& Model(std::string_view name, MeshPtr mesh, Node& parent) {
    Node& node = Node::Create(name, &parent);
    OnLayer(node);
    auto& renderer = node.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.sharedMaterial = std::make_shared<Material>(std::string(name));
    return renderer;
}

Image& Picture(Node& parent, std::string_view name, std::string_view sprite, Vector2 anchor, Vector2 position,
               Vector2 size) {
    Node& node = UiKit::Child(parent, name, position, size, anchor);
    auto& image = node.AddComponent<Image>();
    image.sprite = LoadSprite(sprite, static_cast<int>(size.x), static_cast<int>(size.y));
    // Pictures let taps through by default; one that should be pressed, like the close button,
    // must turn this back on.
    image.raycastTarget = false;
    return image;
}

}  // namespace

AdVideoUIController& AdVideoUIController::Create() {
    Node& root = Node::Create("AdVideoUI");
    Node::DontDestroyOnLoad(root);
    auto& view = root.AddComponent<AdVideoUIController>();

    // The 3D stage: the globe, and beside it the board, each framed by the one camera in turn.
    Node& stage = Node::Create("Stage", &root);
    OnLayer(stage);
    stage.transform.SetLocalPosition(kStagePosition);
    Node& camNode = Node::Create("TrailerCamera", &stage);
    OnLayer(camNode);
    auto& camera = camNode.AddComponent<Camera>();
    camera.cullingMask = Camera::LayerMask(kTrailerLayer);
    camera.depth = 100;  // over every scene camera
    camera.fieldOfView = 40;
    camera.farClipPlane = 200;
    camera.backgroundColor = Color::FromHex("#BFE4F6");
    // The sky hangs on the camera, 90 units ahead and inside the far plane, so it moves along
    // through all three acts. Its sorting order is below the Earth's and the board base's -1.
    MeshRenderer& sky = Model("Sky", GlobeArt::Sky(160, 160), camNode);
    sky.sharedMaterial->lit = false;
    sky.sortingOrder = -10;
    sky.node().transform.SetLocalPosition({0, 0, 90});

    Node& tilt = Node::Create("GlobeTilt", &stage);
    OnLayer(tilt);
    // The tilt sits on a parent node so that Draw can overwrite the Earth's own rotation each
    // frame and still have it turn about the leaning axis.
    tilt.transform.SetLocalEulerAngles({0, 0, -12});
    MeshRenderer& earth = Model("Earth", GlobeArt::Earth(), tilt);
    earth.sortingOrder = -1;

    Node& board = Node::Create("Board", &stage);
    OnLayer(board);
    board.transform.SetLocalPosition(kBoardOffset);
    Node& pivot = Node::Create("Pivot", &board);
    OnLayer(pivot);
    // The pivot carries the board's 45 degree turn, so tiles, blocks and mover can use plain grid
    // positions beneath it.
    pivot.transform.SetLocalEulerAngles({0, -45, 0});
    MeshRenderer& base = Model("StageBase", BoardArt::StageBaseMesh(), pivot);
    base.sharedMaterial = BoardArt::StageBaseMaterial(0);
    base.sortingOrder = -1;
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            MeshRenderer& tile = Model("Tile", BoardArt::TileMesh((x + y) % 2 == 0), pivot);
            tile.node().transform.SetLocalPosition({x - 1.5f, 0, y - 1.5f});
        }
    }
    // Block i stands on step i of the path for good; DrawBoard changes only its mesh, size and
    // visibility. The sliding is done by the separate mover.
    for (std::size_t i = 0; i < kPath.size(); ++i) {
        MeshRenderer& block = Model("Block_" + std::to_string(i), nullptr, pivot);
        block.node().transform.SetLocalPosition(TilePosition(kPath[i]));
        view._blocks[i] = &block;
    }
    MeshRenderer& mover = Model("Mover", nullptr, pivot);
    view._mover = &mover;
    Node& fireworks = Node::Create("Fireworks", &pivot);
    OnLayer(fireworks);
    // The path's last tile is where the landmark ends up, so the fireworks go off above it.
    fireworks.transform.SetLocalPosition(TilePosition(kPath.back()) + Vector3(0, 2.2f, 0));
    auto& effect = fireworks.AddComponent<ParticleEffect>();
    effect.SetupFireworks();
    view._fireworks = &effect;

    // The picture's frame: captions, logo, seconds left, progress and the close button.
    Node& canvasNode = Node::Create("AdVideoCanvas", &root);
    auto& canvas = canvasNode.AddComponent<Canvas>();
    canvas.sortingOrder = 1000;  // over every scene's canvases
    canvasNode.AddComponent<RectTransform>().Stretch();
    Image& shield = UiKit::Fill(canvasNode, "Shield").AddComponent<Image>();
    shield.color = Color::Clear();  // catches every tap meant for what lies beneath
    Image& fade = UiKit::Fill(canvasNode, "Fade").AddComponent<Image>();
    fade.color = UiKit::Cream();
    fade.raycastTarget = false;

    Image& ribbon = Picture(canvasNode, "Caption", "Sprites/UI/Button_Pill_Cream", {0.5f, 0}, {0, 250}, {620, 120});
    ribbon.sprite = LoadSprite("Sprites/UI/Button_Pill_Cream");
    ribbon.type = Image::Type::Sliced;
    Text& caption = UiKit::Label(ribbon.node(), "Text", {0, 6}, {560, 84}, 38, UiKit::Ink());
    caption.bold = true;
    caption.bestFit = true;
    caption.bestFitMin = 20;

    Node& logos = UiKit::Child(canvasNode, "Logo", {0, -300}, {600, 380}, {0.5f, 1.0f});
    for (const char* code : kLogoCodes) {
        std::string name = std::string("Logo_") + code;
        Image& logo = Picture(logos, name, "Sprites/UI/" + name, {0.5f, 0.5f}, {0, 0}, {600, 380});
        logo.preserveAspect = true;
        view._logoList.emplace_back(logo.node());
    }

    Image& countdown = Picture(canvasNode, "Countdown", "Sprites/Shop/Trailer_Countdown", {0, 1}, {80, -96},
                               {104, 104});
    Text& seconds = UiKit::Label(countdown.node(), "Text", {0, 3}, {80, 60}, 40, UiKit::Ink());
    seconds.bold = true;

    Image& closeFace = Picture(canvasNode, "Button_Close", "Sprites/UI/Button_Close", {1, 1}, {-80, -96},
                               {92, 92});
    closeFace.raycastTarget = true;
    Button& close = closeFace.node().AddComponent<Button>();
    // The listener holds a plain reference to the view. The button lives under the view's own
    // root, so both go together.
    close.AddListener([&view] {
        AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_BUTTON_TOUCH");
        view.AskToClose();
    });

    Image& track = Picture(canvasNode, "Progress", "Sprites/UI/Button_Pill_Cream", {0.5f, 0}, {0, 90}, {600, 26});
    track.sprite = LoadSprite("Sprites/UI/Button_Pill_Cream");
    track.type = Image::Type::Sliced;
    track.color = {1, 1, 1, 0.7f};
    Image& fill = Picture(track.node(), "Fill", "Sprites/UI/Button_Pill", {0.5f, 0.5f}, {0, 0}, {590, 18});
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;

    // Closing early costs the reward: the video holds while the player is asked.
    Node& question = UiKit::Fill(canvasNode, "CloseQuestion");
    Image& dim = question.AddComponent<Image>();
    dim.color = UiKit::Dimmer();
    dim.raycastTarget = true;
    Node& card = UiKit::Picture(question, "Window", "Sprites/UI/Popup", {0, 0}, {600, 500}, true).node();
    UiKit::LocalizedLabel(card, "Text", "Ad_Close_Question", {0, 100}, {500, 170}, 38).wrap = true;
    Button& keep = UiKit::LocalizedPill(card, "Button_Continue", "Ad_Close_Continue", true, {0, -50}, {440, 100});
    Button& quit = UiKit::LocalizedPill(card, "Button_Close", "Ad_Close_Close", false, {0, -165}, {300, 84});
    keep.AddListener([&view] {
        AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_BUTTON_TOUCH");
        view.AnswerClose(false);
    });
    quit.AddListener([&view] {
        AudioManager::GetSharedInstance().PlaySimpleSound("Sounds/New_Sound/UI_POPUP_CLOSE");
        view.AnswerClose(true);
    });
    question.SetActive(false);
    view._closeQuestion = &question;

    view._stage = stage;
    view._canvasRoot = canvasNode;
    view._canvas = &canvas;
    view._camera = &camera;
    view._globe = earth.node();
    view._board = board;
    view._logo = logos;
    view._countdownText = &seconds;
    view._captionText = &caption;
    view._progressFill = &fill;
    view._fade = &fade;
    view._closeButton = &close;
    // Only the stage and the canvas are switched off. The root stays active, because Update has to
    // keep polling for the next video.
    stage.SetActive(false);
    canvasNode.SetActive(false);
    return view;
}

void AdVideoUIController::BackButtonEvent() {
    if (!_isPlaying) return;
    // The back key asks as the close button does; asked already, it goes back to the video.
    if (IsAskingToClose())
        AnswerClose(false);
    else
        AskToClose();
    // The manager hands a key press to its newest event once: the video keeps the next one.
    const auto self = AndroidBackButtonManager::VoidCallback::Of(*this, &AdVideoUIController::BackButtonEvent);
    auto& back = AndroidBackButtonManager::GetSharedInstance();
    // Removing first keeps a single entry for this view, whether or not the manager still holds
    // the old one.
    back.RemoveBackButtonEvent(self);
    back.SetBackButtonEvent(self);
}

bool AdVideoUIController::IsAskingToClose() const {
    // The window's active state is the only record that the question is open; there is no separate
    // flag to keep in step.
    return _closeQuestion && _closeQuestion->activeSelf();
}

void AdVideoUIController::AskToClose() {
    // A second tap while the question is open does nothing, so the service is paused once for each
    // question.
    if (!_isPlaying || IsAskingToClose() || !_closeQuestion) return;
    Services::Ads().SetPaused(true);
    _closeQuestion->SetActive(true);
    _closeQuestion->transform.SetLocalScale(Vector3(0.85f));
    Tween::Scale(*_closeQuestion, Vector3(1.0f), 0.2f, Ease::OutBack);
}

void AdVideoUIController::AnswerClose(bool close) {
    if (!IsAskingToClose()) return;
    _closeQuestion->SetActive(false);
    if (close) {
        // End is not called here. The service stops showing, and Update then sees that and cleans
        // up.
        Services::Ads().CloseEarly();
    } else {
        Services::Ads().SetPaused(false);
    }
}

void AdVideoUIController::OnDestroy() {
    // Destroyed in the middle of a video, the view still gives the scene its canvases and cameras
    // back.
    if (_isPlaying) End(true);
}

void AdVideoUIController::Update() {
    const RewardedVideoPlayback playback = Services::Ads().playback();
    // Begin comes before Draw, so the first frame already has its picture, while End clears
    // _isPlaying and so skips Draw on the last. With a duration of 30 and 12 seconds left, Draw
    // gets 18.
    if (playback.showing && !_isPlaying) Begin();
    if (!playback.showing && _isPlaying) End(false);
    if (_isPlaying) Draw(std::max(0.0, playback.duration - playback.secondsLeft), playback.duration);
}

void AdVideoUIController::Begin() {
    _isPlaying = true;
    // The video covers the whole screen: the scene's canvases step aside and keep running.
    _hiddenCanvases.clear();
    for (Canvas* canvas : Canvas::AllInDrawOrder()) {
        if (canvas == _canvas.Get()) continue;
        canvas->SetEnabled(false);
        _hiddenCanvases.emplace_back(canvas);
    }
    _quietCameras.clear();
    for (Camera* camera : Camera::AllInDrawOrder()) {
        // Cameras that render into a texture don't draw on the screen and keep running. The others
        // get an empty mask, and their own mask is stored for End.
        if (camera == _camera.Get() || camera->targetTexture) continue;
        _quietCameras.emplace_back(camera, camera->cullingMask);
        camera->cullingMask = 0;
    }
    // English stands in when there is no localization manager. A code that is not in kLogoCodes
    // shows no logo.
    std::string code = "en";
    if (LocalizationManager::HasInstance()) {
        auto& localization = LocalizationManager::GetSharedInstance();
        code = localization.LanguageToLocalCode(localization.GetCurrentSystemLanguage());
    }
    for (std::size_t i = 0; i < _logoList.size(); ++i) {
        if (Node* logo = _logoList[i].Get()) logo->SetActive(code == kLogoCodes[i]);
    }
    // Forgetting the last caption makes SetCaption set the label again for this video, and
    // clearing the flag lets the fireworks play again.
    _captionId = nullptr;
    _isLandmarkShown = false;
    AndroidBackButtonManager::GetSharedInstance().SetBackButtonEvent(
        AndroidBackButtonManager::VoidCallback::Of(*this, &AdVideoUIController::BackButtonEvent));
    if (_stage) _stage->SetActive(true);
    if (_canvasRoot) _canvasRoot->SetActive(true);
}

// Undoes Begin. The callback built here must match the one Begin registered, so both name the same
// object and method. On teardown the back button manager is left alone and only the scene's state
// is restored.
void AdVideoUIController::End(bool isTearingDown) {
    _isPlaying = false;
    if (!isTearingDown)
        AndroidBackButtonManager::GetSharedInstance().RemoveBackButtonEvent(
            AndroidBackButtonManager::VoidCallback::Of(*this, &AdVideoUIController::BackButtonEvent));
    // The scene may have changed during the video; a canvas or camera that is gone by now is
    // skipped.
    for (const Ref<Canvas>& canvas : _hiddenCanvases) {
        if (Canvas* c = canvas.Get()) c->SetEnabled(true);
    }
    _hiddenCanvases.clear();
    for (auto& [camera, mask] : _quietCameras) {
        if (Camera* c = camera.Get()) c->cullingMask = mask;
    }
    _quietCameras.clear();
    // The video can end while the question is open, and the next one must not start with it.
    if (_closeQuestion) _closeQuestion->SetActive(false);
    if (_stage) _stage->SetActive(false);
    if (_canvasRoot) _canvasRoot->SetActive(false);
}

void AdVideoUIController::SetCaption(const char* id) {
    // Compares the pointers, not the text, which works because Draw passes string literals. Draw
    // calls this every frame, but the label changes only at a new act.
    if (_captionId == id || !_captionText) return;
    _captionId = id;
    if (LocalizationManager::HasInstance())
        LocalizationManager::GetSharedInstance().SetLabelLocalization(id, _captionText.Get(), false);
}

void AdVideoUIController::Draw(double elapsed, double duration) {
    // The acts are laid out on this share from 0 to 1, so the trailer fits any length. A duration
    // of zero stays at 0.
    const double p = duration > 0 ? std::clamp(elapsed / duration, 0.0, 1.0) : 0.0;
    // Rounded up, so 11.6 seconds left shows 12, and 0 appears only once the time has run out.
    if (_countdownText) _countdownText->SetText(std::to_string(static_cast<int>(std::ceil(duration - elapsed))));
    if (_progressFill) _progressFill->fillAmount = static_cast<float>(p);
    // A soft flash of cream at the start and at each cut.
    if (_fade) {
        // Each flash fades over 1/24 of the video. The first starts full and falls; those at the
        // cuts rise before the cut, are full exactly on it and fall after, which covers the jump
        // of the camera. In a 30 second video that is 1.25 seconds on each side.
        const double k = 12.0;
        const double flash = std::max({1 - p * k * 2, 1 - std::abs(p - kBoardActStart) * k * 2,
                                       1 - std::abs(p - kLogoActStart) * k * 2, 0.0});
        _fade->color.a = static_cast<float>(std::clamp(flash, 0.0, 1.0));
    }

    // Each act includes its start and excludes its end, so one act is current at any moment. The
    // globe's act is what remains when both flags are false.
    const bool boardAct = p >= kBoardActStart && p < kLogoActStart;
    const bool logoAct = p >= kLogoActStart;
    if (_globe) {
        _globe->SetActive(!boardAct);
        // A full turn and a half over the video, slower under the logo.
        _globe->transform.SetLocalEulerAngles({0, static_cast<float>(-200 * elapsed / std::max(duration, 1.0) * 3), 0});
    }
    if (_board) _board->SetActive(boardAct);
    if (_logo) {
        _logo->SetActive(logoAct);
        // The logo grows from 0.6 to full size within the first 0.06 of the video after the cut;
        // halfway through that it stands at 0.8.
        const float pop = logoAct ? Smooth(static_cast<float>((p - kLogoActStart) / 0.06)) : 0.0f;
        _logo->transform.SetLocalScale(Vector3(0.6f + 0.4f * pop));
    }
    if (_camera) {
        Node& cam = _camera->node();
        if (boardAct) {
            cam.transform.SetLocalPosition(kBoardOffset + Vector3(0, 12.5f, -12.0f));
            // The camera's position is local to the stage, but LookAt takes a world position, so
            // the stage's own position is added to the target.
            cam.transform.LookAt(_stage->transform.position() + kBoardOffset + Vector3(0, -0.6f, -1.1f));
        } else if (logoAct) {
            cam.transform.SetLocalPosition({0, 2.0f, -40.0f});
            cam.transform.LookAt(_stage->transform.position() + Vector3(0, 4.0f, 0));
        } else {
            // Slowly closing in on the turning Earth.
            const float z = -38.0f + 6.0f * Smooth(static_cast<float>(p / kBoardActStart));
            cam.transform.SetLocalPosition({0, 1.5f, z});
            cam.transform.LookAt(_stage->transform.position() + Vector3(0, 0.5f, 0));
        }
    }
    if (boardAct) {
        DrawBoard(elapsed - duration * kBoardActStart, duration * (kLogoActStart - kBoardActStart));
        SetCaption("Trailer_Merge");
    } else {
        SetCaption(logoAct ? "Trailer_End" : "Trailer_Globe");
    }
}

void AdVideoUIController::DrawBoard(double actTime, double actLength) {
    // With seven merges the act is split into 9.5 steps: an act of 19 seconds has 2 second steps,
    // the merges take 14 seconds and the landmark the last 5.
    const double step = actLength / (kMergeSteps + 2.5);  // the landmark keeps the rest
    // k is the current merge, and f the share of it already done. Once k reaches kMergeSteps the
    // merging is over and the landmark stands.
    const int k = static_cast<int>(std::clamp(std::floor(actTime / step), 0.0, static_cast<double>(kMergeSteps)));
    const float f = static_cast<float>(std::clamp(actTime / step - k, 0.0, 1.0));
    // Tier 0 hides a block and drops its mesh. The factor 0.92 keeps a block at scale 1 slightly
    // smaller than its model.
    auto show = [](const Ref<MeshRenderer>& block, int tier, float scale) {
        MeshRenderer* r = block.Get();
        if (!r) return;
        r->mesh = tier > 0 ? Buildings::Get(Enums::Country::UK, tier) : nullptr;
        r->node().SetActive(tier > 0);
        r->node().transform.SetLocalScale(Vector3(0.92f * scale));
    };
    // Every block is hidden first and the needed ones shown again, so nothing depends on the frame
    // before and skipped time still gives the right board.
    for (int i = 0; i <= kMergeSteps; ++i) show(_blocks[static_cast<std::size_t>(i)], 0, 1);
    if (k >= kMergeSteps) {
        // The landmark stands alone, with a little bounce.
        const float t = static_cast<float>(actTime / step) - kMergeSteps;
        // The landmark swells from 1.25 to 1.55 at a third of a step and is back at 1.25 after two
        // thirds, where the inner limit holds it.
        const float bounce = 1.25f + 0.3f * std::sin(std::min(t * 1.5f, 1.0f) * 3.14159f);
        show(_blocks[kMergeSteps], kMergeSteps + 1, bounce);
        show(_mover, 0, 1);
        // This branch runs on each frame of the landmark's time; the flag lets the fireworks start
        // once per video.
        if (!_isLandmarkShown && _fireworks) _fireworks->Play();
        _isLandmarkShown = true;
        return;
    }
    // Blocks beyond the merge wait with their starting tiers, and those behind it stay hidden. At
    // k = 2 the mover has tier 3 and slides onto block 3, also tier 3, while blocks 4 to 7 wait.
    for (int i = k + 2; i <= kMergeSteps; ++i) show(_blocks[static_cast<std::size_t>(i)], kStartTiers[i], 1);
    const int tier = k + 1;  // the moving block and its twin
    if (f < kSlideShare) {
        show(_blocks[static_cast<std::size_t>(k + 1)], kStartTiers[static_cast<std::size_t>(k + 1)], 1);
        show(_mover, tier, 1);
        // The slide's share of the step is stretched to 0 to 1 and eased, so at f = 0.225 the
        // mover is halfway between the two tiles.
        const float t = Smooth(f / static_cast<float>(kSlideShare));
        if (MeshRenderer* mover = _mover.Get()) {
            const Vector3 from = TilePosition(kPath[static_cast<std::size_t>(k)]);
            const Vector3 to = TilePosition(kPath[static_cast<std::size_t>(k + 1)]);
            mover->node().transform.SetLocalPosition(from + (to - from) * t);
        }
    } else {
        // The rest of the step after the slide is stretched to 0 to 1 as well: f = 0.725 gives
        // 0.5.
        const float g = (f - static_cast<float>(kSlideShare)) / static_cast<float>(1 - kSlideShare);
        // The merged block swells to 1.3 at g = 0.2 and is back to its own size from g = 0.4 on.
        const float pop = 1 + 0.3f * std::sin(std::min(g * 2.5f, 1.0f) * 3.14159f);
        // The merged block takes the target's place one tier higher. The next step starts its
        // mover with that same tier on that same tile, so the change from block to mover doesn't
        // show.
        show(_blocks[static_cast<std::size_t>(k + 1)], tier + 1, pop);
        show(_mover, 0, 1);
    }
}
