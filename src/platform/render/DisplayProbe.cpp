#include "platform/render/DisplayProbe.h"

#include <SDL.h>

#include <initializer_list>
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#define ROVARO_X11_PROBE 1
#endif

bool DisplayHasOnlySoftwareGl(SDL_Window* window) {
#ifdef ROVARO_X11_PROBE
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display)
        return false;
    int opcode = 0, event = 0, error = 0;
    for (const char* direct : {"DRI3", "DRI2", "NV-GLX"}) {
        if (XQueryExtension(wm.info.x11.display, direct, &opcode, &event, &error)) return false;
    }
    return true;
#else
    (void)window;
    return false;
#endif
}
