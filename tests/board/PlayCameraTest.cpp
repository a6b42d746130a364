// The in-game camera: its play position on 16:9 and on the tallest phones, and the landmark shot.
#include "board/PlayTestKit.h"

#include "data/Constants.h"
#include "platform/MeshRenderer.h"
#include "platform/Screen.h"

namespace {

TEST(PlayCamera, PlayPositionAdaptsToTallScreens) {
    struct Case {
        int width, height;
        Vector3 play;
    };
    // The design canvas 750 x 1334 is a hair narrower than 16:9: k = 0.0028 of the tall offset.
    const float k = (0.5625f - 750.0f / 1334.0f) / 0.10067734f;
    // The divisor of k is 0.5625 less the width-to-height ratio of 1125 x 2436, about 0.4618. On
    // that phone the offset is whole: y is 20.5 + 2.2 = 22.7 and z is -13.44 - 2.26 = -15.7. A
    // screen wider than 0.5625, such as 1536 x 2048 at 0.75, gets no offset.
    const Case cases[] = {{1080, 1920, {0, 20.5f, -13.44f}},
                          {750, 1334, {0, 20.5f + 2.2f * k, -13.44f - 2.26f * k}},
                          {1125, 2436, {0, 22.7f, -15.7f}},
                          {1536, 2048, {0, 20.5f, -13.44f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PlayFixture play({.savedBoard = Rows{". . . .", ". . . .", ". . . .", "1 . . ."}},
                         {.width = c.width, .height = c.height});
        play.game.Step(2);
        auto& camera = *InGameCameraController::_instance.Get();
        const Vector3 play3 = camera.GetInPlayCameraPos();
        EXPECT_NEAR(play3.y, c.play.y, 2e-3f);
        EXPECT_NEAR(play3.z, c.play.z, 1e-3f);
        EXPECT_NEAR(Camera::main()->transform().position().y, c.play.y, 1e-3f);
        // Game over and credits move by the same offset.
        EXPECT_NEAR(camera.GetNoMoreMoveCameraPos().y - play3.y, 22.2f - 20.5f, 1e-3f);
        EXPECT_NEAR(camera.GetCreditCameraPos().y - play3.y, 27.2f - 20.5f, 1e-3f);
    }
}

TEST(PlayCamera, ZoomOutDuringTheFlyInReturnsToPlayAndTurnsBack) {
    PlayFixture play({.savedBoard = Rows{". . . .", ". . . .", ". . . .", "3 . . ."}});
    ASSERT_TRUE(play.WaitForBoard());
    auto& camera = *InGameCameraController::_instance.Get();
    Transform& cam = Camera::main()->transform();
    const Quaternion rest = cam.localRotation();
    camera.SetZoomTarget(&play.board().GetLendBlockList().front()->node());
    // Half a second is too short for the fly-in, which is done after 1.6 seconds in the full shot
    // below, so the zoom-out interrupts it.
    play.game.RunFor(0.5);
    EXPECT_FALSE(camera.IsZoomInAction());
    camera.SetZoomOut();
    play.game.RunFor(1.6);
    EXPECT_LT(glm::distance(cam.position(), camera.GetInPlayCameraPos()), 1e-3f);
    // The sign is dropped because a quaternion and its negative are the same rotation. A dot of
    // 0.9999 allows a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(cam.localRotation(), rest)), 0.9999f);

    // The full shot: fly in, then sway on both sides of the landmark, turned towards it.
    Node& target = play.board().GetLendBlockList().front()->node();
    camera.SetZoomTarget(&target);
    play.game.RunFor(1.6);
    EXPECT_TRUE(camera.IsZoomInAction());
    float minX = 1e9f, maxX = -1e9f;
    // Checked on each of 1200 frames so that both turning points of the sway are caught. The
    // offset is taken from the landmark, which makes the expected range -1.5 to 1.5 wherever its
    // tile is.
    for (int i = 0; i < 20 * 60; ++i) {
        play.game.Step();
        minX = std::min(minX, cam.position().x - target.transform.position().x);
        maxX = std::max(maxX, cam.position().x - target.transform.position().x);
    }
    EXPECT_NEAR(minX, -1.5f, 0.05f);
    EXPECT_NEAR(maxX, 1.5f, 0.05f);
    const Vector3 toTarget = glm::normalize(target.transform.position() - cam.position());
    // A dot of 0.99 lets the view direction miss the landmark's position by about 8 degrees.
    EXPECT_GT(glm::dot(cam.forward(), toTarget), 0.99f);
}

// The close-up frames every landmark whole, spire and all, on a tall phone and on a wide window,
// through the fly-in and the sway.
TEST(PlayCamera, LandmarkCloseUpFramesTheWholeLandmark) {
    const Enums::Country countries[] = {Enums::Country::UK,    Enums::Country::France, Enums::Country::Egypt,
                                        Enums::Country::India, Enums::Country::China,  Enums::Country::Japan,
                                        Enums::Country::USA,   Enums::Country::UK_2};
    const std::pair<int, int> windows[] = {{1125, 2436}, {1920, 1080}};
    for (auto [width, height] : windows) {
        for (Enums::Country country : countries) {
            // The country's last tier is marked as found and placed alone at the bottom left, so
            // the close-up has just this block to frame.
            const int landmark = Constants::GetCountryLandmarkTier(static_cast<int>(country));
            SCOPED_TRACE(std::string(Enums::CountryName(country)) + " on " + std::to_string(width) + " x " +
                         std::to_string(height));
            PlayFixture play({.country = country,
                              .foundTier = landmark,
                              .savedBoard = Rows{". . . .", ". . . .", ". . . .", std::to_string(landmark) + " . . ."}},
                             {.width = width, .height = height});
            ASSERT_TRUE(play.WaitForBoard());
            BlockController* block = play.board().FindBlockByTier(landmark);
            ASSERT_NE(block, nullptr);
            auto& camera = *InGameCameraController::_instance.Get();
            camera.SetZoomTarget(&block->node());
            play.game.RunFor(1.6);
            Camera& cam = *Camera::main();
            float worst = 1.0f;  // the least share of the screen left beyond any corner
            // Samples the sway 24 times, every 20 frames, after the fly-in has ended.
            for (int frame = 0; frame < 8 * 60; frame += 20) {
                play.game.Step(20);
                for (auto* renderer : block->node().GetComponentsInChildren<MeshRenderer>()) {
                    const Bounds b = renderer->worldBounds();
                    for (int corner = 0; corner < 8; ++corner) {
                        // The three bits of corner choose max or min for x, y and z. Corner 5,
                        // binary 101, takes max x, min y and max z.
                        const Vector3 p{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                        corner & 4 ? b.max.z : b.min.z};
                        const Vector3 s = cam.WorldToScreenPoint(p);
                        // Each value is a distance to one screen edge as a share of the screen: x
                        // = 1080 on a width of 1125 leaves 1 - 0.96 = 0.04 at the right. A corner
                        // outside gives a negative share, and the minimum keeps it over all
                        // samples.
                        worst = std::min({worst, s.x / Screen::width(), 1 - s.x / Screen::width(),
                                          s.y / Screen::height(), 1 - s.y / Screen::height()});
                    }
                }
            }
            // The corners belong to boxes that enclose the meshes, so the test is stricter than
            // the visible shape needs.
            EXPECT_GT(worst, 0.0f) << "a corner of the landmark left the screen";
        }
    }
}

}  // namespace
