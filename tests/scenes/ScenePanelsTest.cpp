// The panels that either scene holds (the encyclopedia, the collection, the album) cover the main
// screen of the scene they are in and blur it, and give both back when they close: the scene
// that builds them hands them its own screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/PlaySceneUIController.h"
#include "board/PlayTestKit.h"
#include "collection/BuildingInfoController.h"
#include "collection/CollectionUIController.h"
#include "photo/PhotoUIController.h"
#include "platform/Blur.h"
#include "platform/Camera.h"
#include "platform/ui/RectTransform.h"
#include "world/WorldSceneFixture.h"

namespace {

// Looks the camera up on each call, so the answer follows the scene now loaded. False covers three
// cases: no main camera, no Blur on its node, or a Blur that is switched off.
bool SceneBlurred() {
    Camera* camera = Camera::main();
    Blur* blur = camera ? camera->node().GetComponent<Blur>() : nullptr;
    return blur && blur->enabled();
}

// The two functions capture nothing and read the controller's `_instance` when called, so they
// reach the panel of whichever scene is running.
struct Panel {
    const char* name;
    std::string button;  // the main screen's button that opens it
    std::function<bool()> shown;
    std::function<void()> close;
};

// The same three controllers serve both scenes and just the button paths differ. All three
// arguments are strings, so a swapped pair still compiles and pairs a button with the wrong panel.
std::vector<Panel> Panels(const std::string& album, const std::string& info, const std::string& collection) {
    return {
        {"album", album, [] { return PhotoUIController::_instance->IsPanelShown(); },
         [] { PhotoUIController::_instance->CloseUI(); }},
        {"encyclopedia", info, [] { return BuildingInfoController::_instance->IsPanelShown(); },
         [] { BuildingInfoController::_instance->CloseUI(); }},
        {"collection", collection, [] { return CollectionUIController::_instance->IsPanelShown(); },
         [] { CollectionUIController::_instance->CloseUI(); }},
    };
}

class WorldPanels : public WorldSceneFixture {};

}  // namespace

TEST_F(WorldPanels, EachCoversTheWorldScreenAndBlursTheGlobeUntilItCloses) {
    Open([] { Progress(1); });
    const std::string contents = "Canvas/WorldUI/WorldMainUI/Contents";
    const std::string bar = contents + "/BottomUI/Bar/";
    // The panels take turns in one running scene, so each round has to leave the screen as it
    // found it for the next button to work.
    for (const Panel& panel : Panels(bar + "Button_PhotoLibrary", bar + "Button_BuildingInfo", bar + "Button_Collection")) {
        ASSERT_TRUE(game.Tap(panel.button)) << panel.name;
        game.RunFor(0.3);
        EXPECT_TRUE(panel.shown()) << panel.name;
        // The buttons lie under this node, so it has to be active again before the next round can
        // tap one.
        EXPECT_FALSE(game.Find(contents)->activeSelf()) << panel.name;
        EXPECT_TRUE(SceneBlurred()) << panel.name;
        panel.close();
        game.RunFor(0.4);
        EXPECT_TRUE(game.Find(contents)->activeSelf()) << panel.name;
        EXPECT_FALSE(SceneBlurred()) << panel.name;
    }
}

TEST(PlayPanels, EachSlidesThePlayScreenAwayAndBlursTheBoardUntilItCloses) {
    PlayFixture play({.country = Enums::Country::France, .foundTier = 6});
    ASSERT_TRUE(play.WaitForBoard());
    // Bound once for the whole loop, which relies on the scene staying loaded throughout.
    const RectTransform& top = *PlaySceneUIController::_instance->_topUIAnchor;
    const std::string screen = "Canvas/PlaySceneUI/";
    for (const Panel& panel : Panels(screen + "TopUI/Row/Button_Photo", screen + "CenterUI/Button_BuildingInfo",
                                     screen + "TopUI/Row/Button_Collection")) {
        ASSERT_TRUE(play.game.Tap(panel.button)) << panel.name;
        play.game.RunFor(0.6);
        EXPECT_TRUE(panel.shown()) << panel.name;
        // This screen is moved instead of switched off: the strip rests at y = 0 and leaves
        // upwards, so a positive y means it is on its way out or gone.
        EXPECT_GT(top.node().transform.localPosition().y, 0) << panel.name << ": the top strip stays";
        EXPECT_TRUE(SceneBlurred()) << panel.name;
        panel.close();
        play.game.RunFor(0.6);
        // A return to exactly 0 keeps a leftover offset from being carried into the next panel's
        // round.
        EXPECT_FLOAT_EQ(top.node().transform.localPosition().y, 0) << panel.name;
        EXPECT_FALSE(SceneBlurred()) << panel.name;
    }
}
