#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/TempFolder.h"
#include "platform/App.h"
#include "scenes/Scenes.h"
#include "platform/Debug.h"
#include "platform/Node.h"
#include "platform/RenderDevice.h"

// The developer screen boots headless, draws every kind of thing without a log error, and its
// --shot picture has the window's size and no alpha.
TEST(Showcase, HeadlessShotOfTheTestScreen) {
    const TempFolder dir("rovaro-showcase");
    AppOptions o;
    o.dataDir = dir.path();
    o.headless = true;
    o.windowWidth = 375;
    o.windowHeight = 667;
    o.settings = {{"showcase", "true"}};
    o.shots = {{0.1, dir / "shot.png"}};
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    App app(RegisterScenes);
    ASSERT_TRUE(app.Boot(o));
    for (int i = 0; i < 8; ++i) app.Frame();
    EXPECT_NE(Node::FindPath("Canvas/Languages/Lang_1"), nullptr);
    for (const auto& l : Debug::Captured()) EXPECT_NE(l.level, Debug::Level::Error) << l.text;
    app.Shutdown();
    Debug::SetCapture(false);
    SDL_Surface* shot = IMG_Load((dir / "shot.png").string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 375);
    EXPECT_EQ(shot->h, 667);
    EXPECT_EQ(shot->format->Amask, 0u);
    SDL_FreeSurface(shot);
}
