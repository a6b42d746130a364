#include <gtest/gtest.h>

#include <filesystem>

#include "data/GameData.h"
#include "photo/FlashUIController.h"
#include "photo/PhotoFraming.h"
#include "photo/PhotoTestKit.h"
#include "platform/Camera.h"
#include "platform/Screen.h"
#include "platform/Preferences.h"
#include "fakes/FakeServices.h"
#include "platform/ui/Image.h"

using namespace photo_test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFrenchPhoto = "France_ScreenShot.png";

TEST(CaptureUIController, ShutterWritesThePhotoAndFliesThePolaroidIntoTheAlbum) {
    CaptureFixture play;
    play.OpenCapture();
    EXPECT_FALSE(play.Shown("Canvas/Panels/ResultUI/Content") &&
                 play.game.Find("Canvas/Panels/ResultUI/Content")->GetComponent<CanvasGroup>()->alpha > 0)
        << "the result makes way for the camera";
    EXPECT_TRUE(play.Visible(kViewFinder));
    EXPECT_FALSE(play.Visible(kPolaroid));

    ASSERT_TRUE(play.game.Tap(kShutter));
    EXPECT_TRUE(play.Visible("Canvas/Panels/FlashUI")) << "the flash goes off with the shutter";
    play.game.RunFor(0.2);
    // The polaroid shows the picture, the country and the date; the file is a 24-bit RGB PNG of
    // the polaroid's framing.
    EXPECT_FALSE(play.Visible(kViewFinder));
    EXPECT_TRUE(play.Visible(kPolaroid));
    const fs::path file = play.game.dataDir() / kFrenchPhoto;
    ASSERT_TRUE(fs::exists(file));
    const std::string bytes = ReadBytes(file);
    Texture2D written;
    ASSERT_TRUE(written.LoadImage(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    EXPECT_EQ(written.width(), 750);
    EXPECT_EQ(written.height(), 1212);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(static_cast<int>(bytes[24]), 8) << "8 bits a channel";
    EXPECT_EQ(static_cast<int>(bytes[25]), 2) << "colour type 2: RGB without alpha";
    const std::string date = GameData::GetPhotoDate(Enums::Country::France);
    ASSERT_EQ(date.size(), 26u);  // "yyyy-MM-dd HH:mm:ss +hh:mm"
    auto* dateText = play.game.Find(std::string(kPolaroid) + "/Text_Date")->GetComponent<Text>();
    EXPECT_EQ(dateText->text, date.substr(0, 10));
    auto* country = play.game.Find(std::string(kPolaroid) + "/Text_Country")->GetComponent<Text>();
    EXPECT_EQ(country->text, LocalizationManager::GetSharedInstance().GetCountryName(Enums::Country::France));
    EXPECT_TRUE(GameData::GetPhotoNoti());
    EXPECT_TRUE(play.Visible(std::string(kAlbumButton).append("/Image_Noti").c_str()));

    // Every button waits until the polaroid has left, 1.5 s after the shutter.
    const char* buttons[] = {kShutter, kAlbumButton, kCaptureClose,
                             "Canvas/Panels/CaptureUI/Content/Buttons/Button_Share"};
    play.game.RunFor(1.1);  // 1.3 s after the shutter
    for (const char* b : buttons) EXPECT_FALSE(play.Interactable(b)) << b;
    EXPECT_TRUE(play.Visible(kPolaroid));
    play.game.RunFor(0.35);  // past 1.5 s
    for (const char* b : buttons) EXPECT_TRUE(play.Interactable(b)) << b;
    EXPECT_FALSE(play.Visible(kPolaroid)) << "the polaroid is in the album";
    EXPECT_FALSE(play.Visible("Canvas/Panels/FlashUI")) << "the flash has faded and parked";

    // Closing gives the result back.
    ASSERT_TRUE(play.game.Tap(kCaptureClose));
    play.game.RunFor(0.4);
    EXPECT_FALSE(play.Visible(kCapture));
    EXPECT_EQ(play.game.Find("Canvas/Panels/ResultUI/Content")->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

TEST(CaptureUIController, PhotoFileHasTheWindowsFraming) {
    struct WindowCase {
        int w, h, photoW, photoH;
    };
    for (const auto& c : {WindowCase{1125, 2436, 1125, 1818}, WindowCase{1000, 1334, 700, 1131}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        HarnessOptions window;
        window.width = c.w;
        window.height = c.h;
        CaptureFixture play(window);
        play.OpenCapture();
        play.TakePhoto();
        const std::string bytes = ReadBytes(play.game.dataDir() / kFrenchPhoto);
        Texture2D written;
        ASSERT_TRUE(written.LoadImage(std::vector<uint8_t>(bytes.begin(), bytes.end())));
        EXPECT_EQ(written.width(), c.photoW);
        EXPECT_EQ(written.height(), c.photoH);
    }
}

TEST(CaptureUIController, SharePreviewWritesItsPolaroidAndSharesIt) {
    CaptureFixture play;
    play.OpenCapture();
    ASSERT_TRUE(play.game.Tap("Canvas/Panels/CaptureUI/Content/Buttons/Button_Share"));
    play.game.RunFor(0.4);
    ASSERT_TRUE(play.Shown("Canvas/Panels/ShareUI"));
    const fs::path temp = play.game.dataDir() / "TempScreenShot.png";
    const std::string preview = ReadBytes(temp);
    Texture2D written;
    ASSERT_TRUE(written.LoadImage(std::vector<uint8_t>(preview.begin(), preview.end())));
    EXPECT_EQ(written.width(), 750);
    EXPECT_EQ(written.height(), 1212);

    // The share button photographs the card as shown and hands that file on.
    ASSERT_TRUE(play.game.Tap("Canvas/Panels/ShareUI/Window/Button_Share"));
    play.game.RunFor(0.1);
    const auto& shares = play.game.services().share.shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(fs::path(shares[0].filePath), temp);
    const std::string card = ReadBytes(temp);
    ASSERT_TRUE(written.LoadImage(std::vector<uint8_t>(card.begin(), card.end())));
    EXPECT_LT(written.width(), 750) << "the card, not the whole screen";
    play.game.Key(KeyCode::Escape);
    play.game.RunFor(0.4);
    EXPECT_FALSE(play.Visible("Canvas/Panels/ShareUI"));
    EXPECT_TRUE(play.Shown(kCapture));
}

TEST(CaptureUIController, SecondCaptureReplacesTheFileAndTheDate) {
    CaptureFixture play;
    play.OpenCapture();
    play.TakePhoto();
    const std::string first = ReadBytes(play.game.dataDir() / kFrenchPhoto);
    // An older date stands in for the first capture's, so the second's can be told apart.
    Preferences::SetString("Photo_France", "2001-02-03 04:05:06");
    // The board turned between the two pictures.
    play.game.Drag({375, 600}, {200, 800}, 0.3);
    play.TakePhoto();

    int photos = 0;
    for (const auto& entry : fs::directory_iterator(play.game.dataDir()))
        if (entry.path().extension() == ".png" || entry.path().string().ends_with(".part")) ++photos;
    EXPECT_EQ(photos, 1) << "one file per country, no leftovers";
    EXPECT_NE(ReadBytes(play.game.dataDir() / kFrenchPhoto), first);
    EXPECT_NE(GameData::GetPhotoDate(Enums::Country::France), "2001-02-03 04:05:06");
}

TEST(CaptureUIController, FailedWriteKeepsTheOldPhotoAndStoresNoDate) {
    CaptureFixture play;
    const fs::path file = play.game.dataDir() / kFrenchPhoto;
    WritePhoto(1, 200);
    const std::string old = ReadBytes(file);
    Preferences::SetString("Photo_France", "2001-02-03 04:05:06");
    // Where the new picture would be written first stands a folder: the write fails even as root.
    fs::create_directory(file.string() + ".part");
    play.OpenCapture();
    ASSERT_TRUE(play.game.Tap(kShutter));
    play.game.RunFor(0.3);

    EXPECT_TRUE(play.game.LogHas("cannot write " + file.string(), true));
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(GameData::GetPhotoDate(Enums::Country::France), "2001-02-03 04:05:06");
    EXPECT_FALSE(play.Visible(kPolaroid));
    EXPECT_TRUE(play.Interactable(kShutter)) << "the buttons come back at once";
    EXPECT_TRUE(play.Interactable(kCaptureClose));
}

TEST(CaptureUIController, DraggingTurnsTheBoardWithinItsWindowAndClosingSetsItBack) {
    CaptureFixture play;
    Node* pivot = play.board().GetCapturePivot();
    ASSERT_NE(pivot, nullptr);
    const Vector3 rest = pivot->transform.localEulerAngles();
    play.OpenCapture();
    // Far drags end on the window's edges: down-right lowers pitch and yaw, up-left raises them.
    struct DragCase {
        Vector2 from, to;
        float pitch, yaw;
    };
    const DragCase drags[] = {{{100, 300}, {700, 1200}, 15, -75}, {{700, 1200}, {50, 100}, 75, -15}};
    auto signedDeg = [](float d) { return d > 180 ? d - 360 : d; };
    for (const auto& d : drags) {
        for (int i = 0; i < 4; ++i) play.game.Drag(d.from, d.to, 0.2);
        const Vector3 e = pivot->transform.localEulerAngles();
        EXPECT_NEAR(signedDeg(e.x), d.pitch, 0.05);
        EXPECT_NEAR(signedDeg(e.y), d.yaw, 0.05);
    }
    ASSERT_TRUE(play.game.Tap(kCaptureClose));
    const Vector3 back = pivot->transform.localEulerAngles();
    EXPECT_NEAR(glm::distance(back, rest), 0.0f, 1e-3) << "swipes read the board as before";
}

TEST(CaptureUIController, EveryTurnTheDragAllowsKeepsTheWholeBoardInThePhoto) {
    CaptureFixture play;
    Node* pivot = play.board().GetCapturePivot();
    ASSERT_NE(pivot, nullptr);
    Node* stage = pivot->Find("StageBase");
    ASSERT_NE(stage, nullptr);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The base's top corners, in its own frame.
    const Vector3 corners[] = {{-2.25f, -0.65f, -2.25f}, {2.25f, -0.65f, -2.25f}, {2.25f, -0.65f, 2.25f},
                               {-2.25f, -0.65f, 2.25f}};
    const Vector3 centre = stage->transform.TransformPoint(CaptureUIController::kBoardCentre);
    play.OpenCapture();
    const PhotoFrame frame = PhotoFraming::Capture(Screen::width(), Screen::height());
    // Long drags towards each corner of the screen end on the four corners of the angle window.
    struct DragCase {
        Vector2 from, to;
        float pitch, yaw;
    };
    const DragCase drags[] = {{{100, 300}, {700, 1200}, 15, -75},
                              {{700, 1200}, {50, 100}, 75, -15},
                              {{700, 300}, {50, 1200}, 15, -15},
                              {{50, 1200}, {700, 100}, 75, -75}};
    auto signedDeg = [](float d) { return d > 180 ? d - 360 : d; };
    for (const auto& d : drags) {
        for (int i = 0; i < 4; ++i) play.game.Drag(d.from, d.to, 0.2);
        const Vector3 e = pivot->transform.localEulerAngles();
        SCOPED_TRACE("pitch " + std::to_string(signedDeg(e.x)) + " yaw " + std::to_string(signedDeg(e.y)));
        ASSERT_NEAR(signedDeg(e.x), d.pitch, 0.05);
        ASSERT_NEAR(signedDeg(e.y), d.yaw, 0.05);
        EXPECT_NEAR(glm::distance(stage->transform.TransformPoint(CaptureUIController::kBoardCentre), centre), 0.0f,
                    1e-3)
            << "the board turns about its own centre";
        for (const Vector3& corner : corners) {
            const Vector3 p = camera->WorldToScreenPoint(stage->transform.TransformPoint(corner));
            EXPECT_GT(p.x, frame.x);
            EXPECT_LT(p.x, frame.x + frame.width);
            EXPECT_GT(p.y, frame.y);
            EXPECT_LT(p.y, frame.y + frame.height);
        }
    }
}

}  // namespace
