/*
 * Runs the program from start to stop: Boot locks the data folder and sets up settings, renderer,
 * sound and the first scene, Run repeats frames, and Shutdown takes it all down. In a window, each
 * turn first moves the system's events into the Input queue; Frame then hands them out, advances
 * the game and draws if the picture may have changed. Frame leaves in `_pace` how many frame
 * budgets Run may spend on the turn, so a still screen costs little. Headless runs advance by a
 * fixed step and render only to save a picture.
 */
#include "platform/App.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/Application.h"
#include "platform/AudioDevice.h"
#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/Input.h"
#include "platform/ui/NodeDump.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/RenderDevice.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/ScreenSignature.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/SpriteLoader.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"

// Zero or less makes Run add no wait between frames; 60 gives each a budget of about 16.7 ms.
int Application::targetFrameRate = 60;

App::App(SceneRegistration registerScenes) : _registerScenes(std::move(registerScenes)) {}
// A Boot that failed after taking the lock leaves `_booted` false, so the lock is released here
// and not by Shutdown.
App::~App() {
    if (_booted) Shutdown();
    if (_folderLock >= 0) close(_folderLock);
}

// The order matters: the lock is taken before the log, settings and preferences in the data folder
// are opened, so a second copy leaves them alone. `_booted` is set only after the last step that
// can return false.
bool App::Boot(const AppOptions& options) {
    _options = options;
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (!std::filesystem::is_directory(options.dataDir, ec)) {
        Debug::LogError("cannot create the data folder " + options.dataDir.string());
        return false;
    }
    // An installed game reads its files from <prefix>/share/rovaro; a build runs from the sources.
    std::filesystem::path installed;
    // Finding no files is an error only when a folder was named; otherwise the default roots stay.
    // The found folder is kept in `installed` and logged later, once the log file is open.
    if (auto roots = Resources::ShareRoots(options.shareDir); !roots.empty()) {
        installed = roots.front().parent_path();
        Resources::SetRoots(std::move(roots));
    } else if (!options.shareDir.empty()) {
        Debug::LogError("no game files in " + options.shareDir.string() + " (it needs assets/settings.json)");
        return false;
    }
    // One running game per data folder, or the one that quits last writes over the other's
    // progress. The kernel drops the lock when the process ends, however it ends.
    _folderLock = open((options.dataDir / kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_folderLock < 0 || flock(_folderLock, LOCK_EX | LOCK_NB) != 0) {
        // LOCK_NB makes flock return at once, with EWOULDBLOCK when another process holds the
        // lock. Other failures, such as a folder that cannot be written, get the system's own
        // message.
        const bool held = _folderLock >= 0 && errno == EWOULDBLOCK;
        const std::string message =
            held ? "Rovaro is already running with the data folder " + options.dataDir.string() +
                       ". Close it first; this copy quits without changing anything."
                 : "cannot lock the data folder " + options.dataDir.string() + ": " + std::strerror(errno);
        Debug::LogError(message);
        if (!options.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Rovaro", message.c_str(), nullptr);
        if (_folderLock >= 0) close(_folderLock);
        _folderLock = -1;
        return false;
    }
    Debug::OpenLogFile(options.dataDir / "log.txt");
    Application::Setup(options.dataDir, options.headless);
    Settings::Load(Resources::Roots().front() / "settings.json", options.dataDir / "settings.json", options.settings);
    // Set after loading, so the option wins over a language in the settings files.
    if (!options.lang.empty()) Settings::Set("lang", options.lang);
    Preferences::Open(options.dataDir / "prefs.sqlite3");
    SpriteLoader::SetDiskCacheFolder(options.cacheDir.empty() ? std::filesystem::path() : options.cacheDir / "pictures");
    Random::InitState(options.seed.value_or(static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count())));
    Time::Reset();
    Input::Reset();
    EventSystem::Reset();
    _idle.Reset();
    _wasResting = false;
    // Headless, the ambient clock keeps its full rate unless SetIdleRest turns resting on.
    _idleRestOn = !options.headless;
    _pace = 1;
    _mustDraw = true;

    if (options.headless) {
        _windowWidth = options.windowWidth > 0 ? options.windowWidth : 750;
        _windowHeight = options.windowHeight > 0 ? options.windowHeight : 1334;
        Screen::SetSize(_windowWidth, _windowHeight);
        _render = RenderDevice::CreateSoftware(_windowWidth, _windowHeight);  // draws only for pictures
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Debug::LogError(std::string("cannot start the video system: ") + SDL_GetError() +
                            " (use --headless on a machine without a display)");
            return false;
        }
        _sdlVideo = true;
        // Text input (and an input method's window) only while a text field has the focus.
        SDL_StopTextInput();
        _windowWidth = options.windowWidth > 0 ? options.windowWidth : 450;
        _windowHeight = options.windowHeight > 0 ? options.windowHeight : 800;
        _window = SDL_CreateWindow("Rovaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _windowWidth,
                                   _windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            Debug::LogError(std::string("cannot open the window: ") + SDL_GetError());
            return false;
        }
        _render = RenderDevice::CreateForWindow(_window);
        if (!_render) return false;
        UpdateScreenSize();
    }
    IMG_Init(IMG_INIT_PNG);
    AudioDevice::Init(options.headless);

    if (!options.inputFile.empty()) _script.Load(options.inputFile);
    _shots = options.shots;
    _dumps = options.dumps;
    auto byTime = [](const TimedFile& a, const TimedFile& b) { return a.seconds < b.seconds; };
    // HandleTimedOutputs looks only at the front, so the lists must be in time order. The stable
    // sort keeps entries of the same second in the order they were given.
    std::stable_sort(_shots.begin(), _shots.end(), byTime);
    std::stable_sort(_dumps.begin(), _dumps.end(), byTime);

    _booted = true;
    _closeRequested = false;
    Debug::Log(std::string("rovaro started") + (options.headless ? " headless" : "") + ", data in " +
               options.dataDir.string());
    if (!installed.empty()) Debug::Log("game files in " + installed.string());
    Services::InstallDesktop();
    if (_registerScenes) {
        _registerScenes(options);
    } else {
        SceneManager::AddScene(0, "Empty", [] {});
    }
    SceneManager::LoadScene(0);
    // Frame does this only at its end; done here, the first frame does not run before the first
    // scene is in.
    SceneManager::ProcessPending();
    return true;
}

void App::UpdateScreenSize() {
    if (!_window) return;
    SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
    if (_render) Screen::SetSize(_render->width(), _render->height());
}

// Scales window units to screen pixels and turns y over, as SDL counts down from the top and the
// screen up from the bottom. With a 450 by 800 window and a 900 by 1600 screen, (100, 200) becomes
// (200, 1200).
Vector2 App::WindowToScreen(Vector2 p) const {
    float sx = _windowWidth > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(_windowWidth) : 1.0f;
    float sy = _windowHeight > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(_windowHeight) : 1.0f;
    return {p.x * sx, static_cast<float>(Screen::height()) - p.y * sy};
}

void App::PollWindowEvents() {
    if (!_sdlVideo) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Even an event not handled below forces a draw, for instance when the window is uncovered
        // and has to be shown again.
        _mustDraw = true;
        switch (e.type) {
            case SDL_QUIT: _closeRequested = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    Input::Event down{Input::EventType::PointerDown, WindowToScreen({e.button.x, e.button.y})};
                    // The desktop's own double-click time and distance.
                    down.clicks = e.button.clicks;
                    down.shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
                    Input::Queue(down);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::Queue({Input::EventType::PointerUp, WindowToScreen({e.button.x, e.button.y})});
                break;
            case SDL_MOUSEMOTION:
                Input::Queue({Input::EventType::PointerMove, WindowToScreen({e.motion.x, e.motion.y})});
                break;
            case SDL_KEYDOWN: {
                KeyCode k = KeyCode::None;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE: case SDLK_AC_BACK: k = KeyCode::Escape; break;
                    case SDLK_UP: k = KeyCode::UpArrow; break;
                    case SDLK_DOWN: k = KeyCode::DownArrow; break;
                    case SDLK_LEFT: k = KeyCode::LeftArrow; break;
                    case SDLK_RIGHT: k = KeyCode::RightArrow; break;
                    case SDLK_RETURN: case SDLK_KP_ENTER: k = KeyCode::Return; break;
                    case SDLK_SPACE: k = KeyCode::Space; break;
                    case SDLK_TAB: k = KeyCode::Tab; break;
                    case SDLK_BACKSPACE: k = KeyCode::Backspace; break;
                    case SDLK_DELETE: k = KeyCode::Delete; break;
                    case SDLK_HOME: k = KeyCode::Home; break;
                    case SDLK_END: k = KeyCode::End; break;
                    case SDLK_a: k = KeyCode::A; break;
                    case SDLK_c: k = KeyCode::C; break;
                    case SDLK_v: k = KeyCode::V; break;
                    case SDLK_x: k = KeyCode::X; break;
                    default: break;
                }
                // Keys without a code are dropped. Typed characters arrive apart from this, as
                // text events, so the few letters above serve key combinations and not writing.
                if (k == KeyCode::None) break;
                Input::Event key{Input::EventType::Key, {0, 0}, k};
                key.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                key.ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
                key.repeat = e.key.repeat != 0;
                Input::Queue(key);
                break;
            }
            case SDL_TEXTINPUT: {
                Input::Event typed{Input::EventType::Text};
                typed.text = e.text.text;
                Input::Queue(typed);
                break;
            }
            default: break;
        }
    }
}

void App::SetPaused(bool paused) {
    // Handlers hear of a change once, and the flag is already set when they do, so isPaused()
    // agrees with what they are told.
    if (Application::isPaused() == paused) return;
    Application::SetPaused(paused);
    Debug::Log(paused ? "application paused" : "application resumed");
    World::Get().BroadcastApplicationPause(paused);
}

void App::SetIdleRest(bool on) {
    _idleRestOn = on;
    if (!on) {
        _idle.Reset();
        // Frame stops setting the scale once resting is off, so a slowed or halted ambient clock
        // would otherwise stay that way.
        Time::SetAmbientScale(1.0f);
    }
}

// One turn of the game. Start comes before the first Update, and tweens move before LateUpdateAll,
// so late handlers see this frame's positions. Drawing follows all movement.
void App::Frame(double delta) {
    // Headless, while a web request is out, game time keeps pace with the clock: a request's time
    // limit in game seconds and the scripted input after it then mean what they say.
    const bool paced = _options.headless && Http::activeCount() > 0;
    const auto frameStart = std::chrono::steady_clock::now();
    Time::BeginFrame(delta);
    // Before Input::BeginFrame, so that scripted input due now is collected in this same frame.
    _script.Apply(Time::time(), [this](Vector2 p) { return WindowToScreen(p); });
    std::vector<Input::Event> events = Input::BeginFrame();
    if (_idleRestOn) Time::SetAmbientScale(_idle.BeginFrame(delta, _mustDraw || !events.empty()));
    EventSystem::Process(std::move(events));

    World& world = World::Get();
    world.StartPending();
    world.UpdateAll();
    world.TickRoutines(false);
    Services::Update();
    Tween::UpdateAll(static_cast<float>(delta), static_cast<float>(delta) * Time::ambientScale());
    AudioDevice::Update(delta);
    world.LateUpdateAll();

    const bool windowed = _render && !_options.headless;
    if (windowed || _idleRestOn) {
        // A still screen is not drawn again: nothing new would show. Slow ambient motion alone,
        // with nobody touching the game, is drawn at a lower rate, then comes to rest.
        auto screen = ScreenSignature::Compute();
        const bool tweening = Tween::Count() > 0;
        // True for a wholly still screen as well, so the pace below also asks whether anything is
        // tweening. One tween with an end is enough to make it false.
        const bool onlyAmbient = !screen.animating && (!tweening || Tween::OnlyEndless());
        if (_idleRestOn) _idle.EndFrame(!onlyAmbient);
        const bool resting = _idleRestOn && _idle.resting();
        if (resting != _wasResting)
            Debug::Log(resting ? "idle: the decoration rests" : "idle: the decoration moves again");
        _wasResting = resting;
        const bool changed = screen.hash != _lastSignature;
        // At rest, running tweens are no reason to draw; only an event, an animating screen or a
        // new signature is.
        _lastDrawn = _mustDraw || screen.animating || (tweening && !resting) || changed;
        if (_lastDrawn) {
            if (windowed) {
                _render->RenderFrame();
                _render->Present();
            }
            // At rest a change (a countdown's second) is drawn alone; one that goes on (a
            // scrolling text) gets every frame again.
            if (resting) {
                // When a countdown's second changes, the frame is drawn and the next comes at full
                // pace. If that one shows no change it is not drawn, and the long wait returns.
                _pace = changed && !_mustDraw ? 1 : kIdleFrames;
            } else {
                const bool ambient = onlyAmbient && tweening;
                const double quiet = _idleRestOn ? _idle.quietSeconds() : 0.0;
                _pace = ambient && quiet >= kAmbientAfterSeconds ? kAmbientFrames : 1;
            }
        } else {
            _pace = kIdleFrames;
        }
        _lastSignature = screen.hash;
        _mustDraw = false;
    }
    // After the draw, so a windowed shot shows this frame, and before the flush, so a dump can
    // still contain nodes marked for destruction in it.
    HandleTimedOutputs();
    world.TickRoutines(true);
    // Freed only after the last routines, so a node destroyed in Update is still there for the
    // later phases.
    world.FlushDestroyed();
    SceneManager::ProcessPending();
    if (Application::quitRequested()) _closeRequested = true;
    Debug::FlushIfDue();
    if (paced) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(delta));
}

bool App::SaveShot(const std::filesystem::path& png) {
    if (!_render) {
        _render = RenderDevice::CreateSoftware(Screen::width(), Screen::height());
        if (!_render) {
            Debug::LogError("cannot create an off-screen picture for " + png.string());
            return false;
        }
    }
    // Frame does not draw in headless mode, so the picture is made now; a window saves what it
    // drew last.
    if (_options.headless) _render->RenderFrame();
    bool ok = _render->SaveFrame(png);
    if (ok) Debug::Log("shot saved: " + png.string());
    return ok;
}

void App::HandleTimedOutputs() {
    // Added steps can fall just short of a round time: ten times 0.1 gives 0.9999999999999999.
    // Without the margin, an output due at 1.0 would slip to the next frame.
    const double now = Time::time() + 1e-9;
    while (!_shots.empty() && _shots.front().seconds <= now) {
        SaveShot(_shots.front().file);
        // Dropped even if saving failed, so a bad path is not tried again each frame.
        _shots.erase(_shots.begin());
    }
    while (!_dumps.empty() && _dumps.front().seconds <= now) {
        if (NodeDump::Write(_dumps.front().file)) Debug::Log("dump saved: " + _dumps.front().file.string());
        _dumps.erase(_dumps.begin());
    }
}

int App::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frames = 0;
    while (isRunning() && (_options.frames < 0 || frames < _options.frames)) {
        PollWindowEvents();
        if (_closeRequested) break;
        if (_options.headless) {
            Frame(kFixedStep);
        } else {
            if (Application::isPaused()) {
                // Sleeps until an event comes or 100 ms pass. The null pointer leaves the event
                // queued for PollWindowEvents. Resetting `last` keeps the pause out of the next
                // delta, and skipped turns do not count as frames.
                SDL_WaitEventTimeout(nullptr, 100);
                last = Clock::now();
                continue;
            }
            auto now = Clock::now();
            double delta = std::chrono::duration<double>(now - last).count();
            last = now;
            // A long stall (a dragged window, a breakpoint) must not jump the game ahead.
            Frame(std::clamp(delta, 0.0, 0.1));
            if (Application::targetFrameRate > 0) {
                // The budget covers the frame's own work too. At 60 frames a second a `_pace` of 4
                // would give about 67 ms, and a frame that took 7 would wait 60.
                auto budget = std::chrono::duration<double>(1.0 / Application::targetFrameRate);
                // A still or merely drifting screen waits longer, waking at once for input.
                budget *= _pace;
                auto spent = Clock::now() - now;
                if (spent < budget) {
                    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(budget - spent).count();
                    if (_pace > 1 && ms > 0)
                        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
                    else
                        std::this_thread::sleep_for(budget - spent);
                }
            }
        }
        ++frames;
    }
    Shutdown();
    return 0;
}

void App::Shutdown() {
    // Run calls this at its end and the destructor may call it again; the flag makes the second
    // call do nothing.
    if (!_booted) return;
    _booted = false;
    // As a phone closes an app from the background: paused first, then quit.
    SetPaused(true);
    // Nodes and preferences are still there at this point, so handlers can save their state.
    World::Get().BroadcastApplicationQuit();
    Debug::Log("rovaro stopped after " + std::to_string(Time::frameCount()) + " frames");
    World::Get().Clear();
    // After the world is cleared, so tweens started by a handler during the teardown go as well.
    Tween::KillAll();
    AudioDevice::Shutdown();
    SceneManager::Reset();
    Input::Reset();
    EventSystem::Reset();
    // Set directly, without a broadcast, so that another Boot in this process begins unpaused.
    Application::SetPaused(false);
    Preferences::Close();
    // The renderer was made for the window and has to go before it.
    _render.reset();
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _sdlVideo = false;
    Debug::CloseLogFile();
    // Last of all, so no other copy can take the data folder while this one still writes
    // preferences or the log.
    if (_folderLock >= 0) close(_folderLock);
    _folderLock = -1;
}
