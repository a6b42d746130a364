// The engine on its own, linked without the game: boots headless on one empty scene, runs a few
// frames and shuts down. Exit code 0 when all of that worked.
#include <cstdio>

#include "harness/TempFolder.h"
#include "platform/App.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"

int main() {
    const TempFolder dir("rovaro-engine");
    int code = 1;
    {
        App app;
        AppOptions options;
        options.dataDir = dir.path();
        options.headless = true;
        options.frames = 10;
        if (app.Boot(options)) {
            Node::Create("Probe");
            code = app.Run();
        }
        app.Shutdown();
    }
    std::printf("engine alone: exit %d\n", code);
    return code;
}
