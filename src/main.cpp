// rovaro: the game in a portrait window, or headless for tests and bots.
#include <cstdio>

#include "platform/App.h"
#include "scenes/Scenes.h"
#include "platform/Debug.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "rovaro: %s\n%s", error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    App app(RegisterScenes);
    if (!app.Boot(*options)) return 1;
    return app.Run();
}
