// rovaro: the game in a portrait window, or headless for tests and bots.
#include <cstdio>

#include "diagnostic/DiagnosticScene.h"
#include "platform/App.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "scenes/Scenes.h"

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
    App app(options->diagnostic ? App::SceneRegistration([](const AppOptions&) {
        SceneManager::AddScene(0, DiagnosticScene::kName, DiagnosticScene::Build);
    })
                                : App::SceneRegistration(RegisterScenes));
    if (!app.Boot(*options)) return 1;
    return app.Run();
}
