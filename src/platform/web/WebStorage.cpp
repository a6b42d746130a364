#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include "platform/Preferences.h"

EM_JS(void, PageFlush, (), {
    if (Module.rovaroFlush) Module.rovaroFlush();
});

void WebStorage::Flush() { PageFlush(); }

namespace {
// In a page the preferences file lives in memory until it is copied to IndexedDB.
[[maybe_unused]] const bool kFlushesPreferences = (Preferences::SetAfterWrite(&WebStorage::Flush), true);
}  // namespace
