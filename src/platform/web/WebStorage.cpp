#include "platform/web/WebStorage.h"

#include <emscripten.h>

EM_JS(void, PageFlush, (), {
    if (Module.rovaroFlush) Module.rovaroFlush();
});

void WebStorage::Flush() { PageFlush(); }
