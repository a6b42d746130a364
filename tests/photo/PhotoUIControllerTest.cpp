#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/GameData.h"
#include "localization/LocalizationManager.h"
#include "photo/PhotoTestKit.h"
#include "platform/Debug.h"
#include "platform/Preferences.h"
#include "fakes/FakeServices.h"
#include "platform/ui/Image.h"
#include "story/AgnesUIController.h"

using namespace photo_test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kPlayAlbumButton = "Canvas/PlaySceneUI/TopUI/Row/Button_Photo";
const char* const kCountries[] = {"UK", "France", "Egypt", "India", "China", "Japan", "USA", "UK_2"};

// What the play screen was last told about its main interface.
bool MainUiOn() {
    const auto& lines = Debug::Captured();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->text.starts_with("SetOnOffMainUI : ")) return it->text == "SetOnOffMainUI : True";
    return false;
}

TEST(PhotoUIController, SlotsShowThePhotosAndDatesReadAtEachOpening) {
    CaptureFixture play;
    auto& album = *PhotoUIController::_instance.Get();
    album.SetOnUI();
    play.game.RunFor(0.4);
    for (const char* c : kCountries) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(play.Visible(Slot(c, "Text_Noti").c_str())) << "no photos taken: every slot says so";
        EXPECT_FALSE(play.Visible(Slot(c, "Text_Date").c_str()));
        EXPECT_FALSE(play.Visible(Slot(c, "Image/Photo").c_str()));
    }
    album.CloseUI();
    play.game.RunFor(0.4);

    // Two photos arrive while it is closed: the next opening shows them and their dates' first 10 characters.
    WritePhoto(1, 200);
    WritePhoto(5, 40);
    Preferences::SetString("Photo_France", "2026-03-04 10:11:12");
    Preferences::SetString("Photo_Japan", "2026-05-06 07:08:09");
    album.SetOnUI();
    play.game.RunFor(0.4);
    for (auto [c, date] : {std::pair{"France", "2026-03-04"}, std::pair{"Japan", "2026-05-06"}}) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(play.Visible(Slot(c, "Text_Noti").c_str()));
        EXPECT_TRUE(play.Visible(Slot(c, "Image/Photo").c_str()));
        EXPECT_EQ(play.game.Find(Slot(c, "Text_Date"))->GetComponent<Text>()->text, date);
        auto* photo = play.game.Find(Slot(c, "Image/Photo"))->GetComponent<RawImage>();
        ASSERT_TRUE(photo->texture);
        EXPECT_EQ(photo->texture->width, 60) << "the picture takes the file's own size";
    }
    EXPECT_TRUE(play.Visible(Slot("UK", "Text_Noti").c_str()));
    EXPECT_TRUE(play.game.LogHas("System.IO.File.Exist"));
}

// A 100-byte PNG whose header declares 60000 x 60000 pixels: a decoder would ask for 10 GB.
std::string HugeHeaderPng() {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (int side = 0; side < 2; ++side) png += std::string("\0\0\xea\x60", 4);  // 60000
    png += std::string("\x08\x02\0\0\0", 5);
    png.append(100 - png.size(), '\0');
    return png;
}

TEST(PhotoUIController, UnreadablePhotoFilesShowTheNoPhotoText) {
    CaptureFixture play;
    std::ofstream(CaptureUIController::PhotoPath(0), std::ios::binary) << HugeHeaderPng();
    WritePhoto(2, 90);
    // Egypt's photo cut off half-way; India's not a PNG at all; China's empty.
    const std::string whole = ReadBytes(CaptureUIController::PhotoPath(2));
    std::ofstream(CaptureUIController::PhotoPath(2), std::ios::binary | std::ios::trunc)
        << whole.substr(0, whole.size() / 2);
    std::ofstream(CaptureUIController::PhotoPath(3), std::ios::binary) << "GIF89a not a photo";
    std::ofstream(CaptureUIController::PhotoPath(4), std::ios::binary);
    PhotoUIController::_instance->SetOnUI();
    play.game.RunFor(0.4);
    EXPECT_TRUE(play.game.LogHas("UK_ScreenShot.png is not a readable photo (its header declares 60000 x 60000 "
                                 "pixels, more than 4096 a side; it is not decoded)", true));
    for (const char* c : {"UK", "Egypt", "India", "China"}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(play.Visible(Slot(c, "Text_Noti").c_str()));
        EXPECT_FALSE(play.Visible(Slot(c, "Image/Photo").c_str()));
        EXPECT_TRUE(play.game.LogHas(std::string(c) + "_ScreenShot.png is not a readable photo", true));
    }
    // A kill while a photo was written leaves its part; the next start takes it away.
    const std::string part = CaptureUIController::PhotoPath(6) + ".part";
    std::ofstream(part, std::ios::binary) << "half a photo";
    PhotoUIController::RemoveUnfinishedPhotos();
    EXPECT_FALSE(fs::exists(part));
    EXPECT_TRUE(fs::exists(CaptureUIController::PhotoPath(2))) << "only the parts go";
    // Tapping one asks for a photo, as for an empty slot.
    ASSERT_TRUE(play.game.Tap(Slot("Egypt")));
    EXPECT_FALSE(play.Visible(Slot("Egypt", "ShareButton").c_str()));
}

TEST(PhotoUIController, TappedSlotAloneShowsItsMarkerAndShare) {
    CaptureFixture play;
    WritePhoto(1, 200);
    WritePhoto(5, 40);
    PhotoUIController::_instance->SetOnUI();
    play.game.RunFor(0.4);
    for (const char* c : kCountries) EXPECT_FALSE(play.Visible(Slot(c, "Image_Selected").c_str())) << c;

    for (const char* tapped : {"France", "Japan"}) {
        SCOPED_TRACE(tapped);
        ASSERT_TRUE(play.game.Tap(Slot(tapped)));
        for (const char* c : kCountries) {
            const bool on = std::string(c) == tapped;
            EXPECT_EQ(play.Visible(Slot(c, "Image_Selected").c_str()), on) << c;
            EXPECT_EQ(play.Visible(Slot(c, "ShareButton").c_str()), on) << c;
        }
    }
    // The share button hands Japan's photo file to the share function.
    ASSERT_TRUE(play.game.Tap(Slot("Japan", "ShareButton")));
    const auto& shares = play.game.services().share.shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].filePath, CaptureUIController::PhotoPath(5));
    EXPECT_EQ(shares[0].title, "");

    // A slot without a photo brings Agnes's hint naming the country, and no selection.
    ASSERT_TRUE(play.game.Tap(Slot("USA")));
    EXPECT_FALSE(play.Visible(Slot("USA", "Image_Selected").c_str()));
    EXPECT_FALSE(play.Visible(Slot("Japan", "Image_Selected").c_str()));
    ASSERT_TRUE(AgnesUIController::_instance);
    EXPECT_TRUE(AgnesUIController::_instance->node().activeSelf());
    const std::string usa = LocalizationManager::GetSharedInstance().GetCountryName(Enums::Country::USA);
    EXPECT_NE(AgnesUIController::_instance->agnesText->text.find(usa), std::string::npos);
    PhotoUIController::_instance->CloseUI();
    EXPECT_FALSE(AgnesUIController::_instance->node().activeSelf()) << "the hint leaves with the album";
}

TEST(PhotoUIController, ClosingGivesTheOpenerItsInterfaceBack) {
    CaptureFixture play;
    play.OpenCapture();
    play.TakePhoto();
    // From the capture panel: France's new photo and date, the panel hidden meanwhile.
    ASSERT_TRUE(play.game.Tap(kAlbumButton));
    play.game.RunFor(0.4);
    EXPECT_TRUE(play.Shown(kAlbum));
    EXPECT_TRUE(play.capture().IsHidden());
    EXPECT_FALSE(GameData::GetPhotoNoti()) << "the red dot is seen";
    EXPECT_FALSE(play.Visible(std::string(kAlbumButton).append("/Image_Noti").c_str()));
    EXPECT_TRUE(play.Visible(Slot("France", "Image/Photo").c_str()));
    EXPECT_EQ(play.game.Find(Slot("France", "Text_Date"))->GetComponent<Text>()->text,
              GameData::GetPhotoDate(Enums::Country::France).substr(0, 10));
    EXPECT_FALSE(play.Visible("Canvas/Panels/PhotoUI/Window/Button_TakePicture"));
    ASSERT_TRUE(play.game.Tap(kAlbumClose));
    play.game.RunFor(0.4);
    EXPECT_FALSE(play.Visible(kAlbum));
    EXPECT_FALSE(play.capture().IsHidden());
    EXPECT_TRUE(play.Interactable(kShutter));

    // Later from the play screen: its interface comes back, the capture panel stays closed.
    ASSERT_TRUE(play.game.Tap(kCaptureClose));
    play.game.RunFor(0.4);
    ResultUIController::_instance->CloseUI();
    play.screen().SetOnOffMainUI(true);
    play.game.RunFor(0.4);
    ASSERT_TRUE(play.game.Tap(kPlayAlbumButton));
    play.game.RunFor(0.4);
    EXPECT_TRUE(play.Shown(kAlbum));
    EXPECT_FALSE(MainUiOn());
    EXPECT_FALSE(PhotoUIController::_instance->IsCaptureUI());
    play.game.Key(KeyCode::Escape);
    play.game.RunFor(0.4);
    EXPECT_FALSE(play.Visible(kAlbum));
    EXPECT_TRUE(MainUiOn());
    EXPECT_FALSE(play.Visible(kCapture));
}

}  // namespace
