// rovaro in the browser: the page mounts the player's data (IndexedDB) at /data and the packed
// assets at /assets, /generated and /fonts before main runs. Animation frames drive the loop while
// the screen moves; a resting screen (the desktop's idle rest) steps on timers a few times a second
// and asks for no animation frame until input or a change wakes it.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/App.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Http.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/SpriteLoader.h"
#include "platform/IdleRest.h"
#include "platform/Input.h"
#include "platform/MemoryUse.h"
#include "platform/ui/RectTransform.h"
#include "audio/AudioManager.h"
#include "data/Constants.h"
#include "data/Enums.h"
#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "scenes/Scenes.h"

namespace {

App* g_app = nullptr;
double g_last = 0;
bool g_firstFrame = true;
bool g_fixedStep = false;
std::string g_answer;
int g_frames = 0;
// Time spent in the game's frame (update and drawing), for the page's figures.
double g_frameMsTotal = 0, g_frameMsMax = 0;
std::vector<float> g_frameMs;
std::vector<std::shared_ptr<HttpRequest>> g_probes;
// The loop's own schedule: one animation frame or one timer pending at a time.
long g_timer = 0;
int g_rafId = 0;
// Steps on animation frames, steps on timers, and frames drawn, for the page's figures.
long g_rafSteps = 0, g_timerSteps = 0, g_drawn = 0;

void Step();
EM_BOOL StepOnFrame(double, void*) {
    g_rafId = 0;
    ++g_rafSteps;
    Step();
    return EM_FALSE;
}
void StepOnTimer(void*) {
    g_timer = 0;
    ++g_timerSteps;
    Step();
}
void ScheduleFrame() {
    if (g_timer) emscripten_clear_timeout(g_timer);
    g_timer = 0;
    if (!g_rafId) g_rafId = emscripten_request_animation_frame(StepOnFrame, nullptr);
}
// A still or resting screen waits `pace` frame times on a timer: no frame is asked of the browser.
void ScheduleNext(int pace) {
    if (pace <= 1 || g_fixedStep) return ScheduleFrame();
    if (g_rafId || g_timer) return;
    g_timer = emscripten_set_timeout(StepOnTimer, 1000.0 * pace / 60.0, nullptr);
}

std::string MemoryReport() {
    char sqlite[48];
    std::snprintf(sqlite, sizeof sqlite, ", sqlite %.1f", static_cast<double>(sqlite3_memory_used()) / 1048576.0);
    return MemoryUse::Report() + sqlite;
}

EM_JS(void, PageSceneLoaded, (const char* name), {
    if (Module.rovaroSceneLoaded) Module.rovaroSceneLoaded(UTF8ToString(name));
});
EM_JS(void, PageFirstFrame, (), {
    if (Module.rovaroFirstFrame) Module.rovaroFirstFrame();
});
EM_JS(void, PageStopped, (), {
    if (Module.rovaroStopped) Module.rovaroStopped();
});
// ?fixed=1: every animation frame is one 1/60 s step, as headless runs step, so that scripted
// input gives the same game as on the desktop.
EM_JS(int, PageFixedStep, (), { return new URLSearchParams(location.search).get("fixed") === "1" ? 1 : 0; });
EM_JS(int, PageWidth, (), { return Module.canvas ? Module.canvas.clientWidth || window.innerWidth : window.innerWidth; });
EM_JS(int, PageHeight, (), { return Module.canvas ? Module.canvas.clientHeight || window.innerHeight : window.innerHeight; });

void Step() {
    App& app = *g_app;
    app.PollWindowEvents();
    const double now = emscripten_get_now() / 1000.0;
    const double delta = g_fixedStep ? App::kFixedStep : std::clamp(now - g_last, 0.0, 0.1);
    g_last = now;
    const int limit = app.options().frames;
    if (!app.isRunning() || (limit >= 0 && g_frames >= limit)) {
        app.Shutdown();
        PageStopped();
        return;
    }
    // A hidden page gets no animation frames; the page wakes the loop when it shows again.
    if (Application::isPaused()) return ScheduleFrame();
    // A new canvas size (the page lowered the resolution) rasterises drawings anew: the copies
    // sized for the old one go.
    static int drawnWidth = 0;
    if (Screen::width() != drawnWidth) {
        if (drawnWidth) SpriteLoader::ReleaseUnused();
        drawnWidth = Screen::width();
    }
    const double start = emscripten_get_now();
    app.Frame(delta);
    const double spent = emscripten_get_now() - start;
    ++g_frames;
    g_frameMsTotal += spent;
    g_frameMsMax = std::max(g_frameMsMax, spent);
    if (g_frameMs.size() < 100000) g_frameMs.push_back(static_cast<float>(spent));
    if (app.lastFrameDrawn()) ++g_drawn;
    std::erase_if(g_probes, [](const std::shared_ptr<HttpRequest>& r) {
        if (!r->isDone()) return false;
        Debug::Log("http probe " + r->url() + ": status " + std::to_string(r->statusCode()) + ", " +
                   std::to_string(r->text().size()) + " bytes, content type '" + r->GetResponseHeader("content-type") +
                   "'" + (r->hasError() ? ", error: " + r->error() : ""));
        return true;
    });
    if (g_firstFrame) {
        g_firstFrame = false;
        PageFirstFrame();
    }
    ScheduleNext(app.pace());
}

// The photo's country: the album's files are "<Country>_ScreenShot.png"; any other (the share
// panel's) is of the country being played.
Enums::Country PhotoCountry(const std::string& path) {
    const std::string file = path.substr(path.find_last_of('/') + 1);
    const auto end = file.rfind("_ScreenShot.png");
    for (int i = 0; end != std::string::npos && i < Constants::COUNTRY_COUNT; ++i) {
        const auto country = static_cast<Enums::Country>(i);
        if (file.compare(0, end, Enums::CountryName(country)) == 0 && end == std::strlen(Enums::CountryName(country)))
            return country;
    }
    return GameData::GetSelectedCountry();
}

}  // namespace

extern "C" {
// Input reached the page (a touch, a key, a resize): a resting loop steps on the next frame.
EMSCRIPTEN_KEEPALIVE void rovaro_wake() {
    if (g_app && g_app->isRunning()) ScheduleFrame();
}

// The music's package is in the file system now (the page fetched it after the first frame).
EMSCRIPTEN_KEEPALIVE void rovaro_music_arrived() {
    AudioManager::MusicArrived();
    if (g_app && g_app->isRunning()) ScheduleFrame();
}

// The phone's back gesture (the page's history entry popped): the game's back key.
EMSCRIPTEN_KEEPALIVE void rovaro_back() {
    if (!g_app || !g_app->isRunning()) return;
    Input::Queue({Input::EventType::Key, {0, 0}, KeyCode::Escape});
    ScheduleFrame();
}

// The heap by part now, for the page's figures.
EMSCRIPTEN_KEEPALIVE const char* rovaro_memory() {
    g_answer = MemoryReport();
    return g_answer.c_str();
}

// "raf-steps timer-steps drawn" so far: the page's figures for an idle screen.
EMSCRIPTEN_KEEPALIVE const char* rovaro_loop_stats() {
    g_answer = std::to_string(g_rafSteps) + " " + std::to_string(g_timerSteps) + " " + std::to_string(g_drawn);
    return g_answer.c_str();
}

// A text of the game's language table, for the page's own forms; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* rovaro_text(const char* id) {
    g_answer.clear();
    if (id && LocalizationManager::HasInstance())
        g_answer = LocalizationManager::GetSharedInstance().GetLocalizedString(id).value_or("");
    return g_answer.c_str();
}

// The game's language as the page's lang attribute ("ko", "zh-Hans").
EMSCRIPTEN_KEEPALIVE const char* rovaro_language() {
    g_answer = "en";
    if (LocalizationManager::HasInstance()) {
        auto& texts = LocalizationManager::GetSharedInstance();
        g_answer = texts.LanguageToLocalCode(texts.GetCurrentSystemLanguage());
    }
    return g_answer.c_str();
}

// "<Country>\t<country's name>\t<photo date>" of a photo file, for the shared file's name and text.
EMSCRIPTEN_KEEPALIVE const char* rovaro_photo_details(const char* path) {
    const Enums::Country country = PhotoCountry(path ? path : "");
    std::string name;
    if (LocalizationManager::HasInstance()) name = LocalizationManager::GetSharedInstance().GetCountryName(country);
    std::string date = GameData::GetPhotoDate(country).substr(0, 10);
    g_answer = std::string(Enums::CountryName(country)) + "\t" + name + "\t" + date;
    return g_answer.c_str();
}

// The page went to the background or came back (visibilitychange): a phone may end a hidden page
// without warning, so the game saves as it does on a phone's pause.
EMSCRIPTEN_KEEPALIVE void rovaro_set_paused(int paused) {
    if (!g_app || !g_app->isRunning()) return;
    g_app->SetPaused(paused != 0);
    if (!paused) {
        g_last = emscripten_get_now() / 1000.0;
        ScheduleFrame();
    }
}

// A GET through the game's Http, its answer logged when it ends: the page's check that the game
// reaches a server (the browser test, a player's "is the server there" in the console).
EMSCRIPTEN_KEEPALIVE void rovaro_http_probe(const char* url) {
    if (url) g_probes.push_back(Http::Get(url, {{"Accept", "application/json"}}, 10));
}

// "frames mean-ms p95-ms max-ms" of the game's frames so far.
EMSCRIPTEN_KEEPALIVE const char* rovaro_frame_stats() {
    std::vector<float> sorted = g_frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double p95 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    char text[128];
    std::snprintf(text, sizeof text, "%d %.3f %.3f %.3f", g_frames, g_frames ? g_frameMsTotal / g_frames : 0.0, p95,
                  g_frameMsMax);
    g_answer = text;
    return g_answer.c_str();
}

// Where a visible widget is, in page pixels from the canvas's top-left, as "x y w h"; empty when
// it is not shown. The browser test touches the game's buttons through this.
EMSCRIPTEN_KEEPALIVE const char* rovaro_node_rect(const char* path) {
    g_answer.clear();
    Node* node = path ? Node::FindPath(path) : nullptr;
    auto* rt = node && node->activeInHierarchy() ? node->GetComponent<RectTransform>() : nullptr;
    if (!rt || Screen::width() <= 0 || Screen::height() <= 0) return g_answer.c_str();
    const Rect r = rt->screenRect();
    const double sx = static_cast<double>(PageWidth()) / Screen::width();
    const double sy = static_cast<double>(PageHeight()) / Screen::height();
    char text[128];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", r.x * sx, (Screen::height() - r.y - r.height) * sy,
                  r.width * sx, r.height * sy);
    g_answer = text;
    return g_answer.c_str();
}
}

int main(int argc, char** argv) {
    std::string error;
    auto options = AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "rovaro: %s\n", error.c_str());
        return 2;
    }
    if (options->dataDir.empty() || options->dataDir == AppOptions::DefaultDataDir()) options->dataDir = "/data";
    if (options->windowWidth <= 0 || options->windowHeight <= 0) {
        options->windowWidth = std::max(PageWidth(), 1);
        options->windowHeight = std::max(PageHeight(), 1);
    }
    // Keys go to the game only while the canvas has the focus, so the page's own forms can be typed in.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    g_fixedStep = PageFixedStep() != 0;
    // The page brings the music after the first frame (rovaro_music_arrived).
    AudioManager::WaitForMusic();
    // A throttled phone steps a few times a second, each step cut to 0.1 s of game time: the rest
    // comes five seconds of the clock after the last touch, not fifty frames.
    if (!g_fixedStep) IdleRest::UseClock([] { return emscripten_get_now() / 1000.0; });
    static App app(RegisterScenes);
    g_app = &app;
    if (!app.Boot(*options)) return 1;
    PageSceneLoaded(SceneManager::GetActiveSceneName().c_str());
    SceneManager::AddSceneLoadedListener([](const std::string& name) {
        // The heap never shrinks: what the last scene alone drew goes before this one draws.
        SpriteLoader::ReleaseUnused();
        Debug::Log("memory at " + name + ": " + MemoryReport());
        PageSceneLoaded(name.c_str());
    });
    g_last = emscripten_get_now() / 1000.0;
    ScheduleFrame();
    // The runtime stays after main returns: the scheduled steps go on.
    return 0;
}
