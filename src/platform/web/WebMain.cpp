// rovaro in the browser: the page mounts the player's data (IndexedDB) at /data and the packed
// assets at /assets, /generated and /fonts before main runs; the browser's animation frames drive
// the loop.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/App.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"

namespace {

App* g_app = nullptr;
double g_last = 0;
bool g_firstFrame = true;

EM_JS(void, PageSceneLoaded, (const char* name), {
    if (Module.rovaroSceneLoaded) Module.rovaroSceneLoaded(UTF8ToString(name));
});
EM_JS(void, PageFirstFrame, (), {
    if (Module.rovaroFirstFrame) Module.rovaroFirstFrame();
});
EM_JS(int, PageWidth, (), { return Module.canvas ? Module.canvas.clientWidth || window.innerWidth : window.innerWidth; });
EM_JS(int, PageHeight, (), { return Module.canvas ? Module.canvas.clientHeight || window.innerHeight : window.innerHeight; });

void Step() {
    App& app = *g_app;
    app.PollWindowEvents();
    const double now = emscripten_get_now() / 1000.0;
    const double delta = std::clamp(now - g_last, 0.0, 0.1);
    g_last = now;
    if (!app.isRunning()) {
        emscripten_cancel_main_loop();
        app.Shutdown();
        return;
    }
    if (Application::isPaused()) return;
    app.Frame(delta);
    if (g_firstFrame) {
        g_firstFrame = false;
        PageFirstFrame();
    }
}

}  // namespace

extern "C" {
// The page went to the background or came back (visibilitychange): a phone may end a hidden page
// without warning, so the game saves as it does on a phone's pause.
EMSCRIPTEN_KEEPALIVE void rovaro_set_paused(int paused) {
    if (!g_app || !g_app->isRunning()) return;
    g_app->SetPaused(paused != 0);
    if (!paused) g_last = emscripten_get_now() / 1000.0;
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
    static App app;
    g_app = &app;
    if (!app.Boot(*options)) return 1;
    PageSceneLoaded(SceneManager::GetActiveSceneName().c_str());
    SceneManager::AddSceneLoadedListener([](const std::string& name) { PageSceneLoaded(name.c_str()); });
    g_last = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop(Step, 0, 1);
    return 0;
}
