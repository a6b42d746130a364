#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/GameHarness.h"
#include "harness/TempFolder.h"
#include "platform/Debug.h"
#include "platform/Settings.h"
#include "platform/services/desktop/DesktopShare.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DesktopShareTest : public ::testing::Test {
  protected:
    void SetUp() override {
        photo = root.Write("France_ScreenShot.png", "photo-bytes");
    }
    void TearDown() override {
        Settings::Set("sharePicturesFolder", nullptr);
        Settings::Set("shareViewer", nullptr);
    }
    TempFolder root{"rovaro-share"};
    fs::path photo;
};

TEST_F(DesktopShareTest, CopiesNameTheCountryAndDateAndNeverOverwrite) {
    const fs::path folder = root / "Pictures" / "Rovaro";
    fs::create_directories(folder);
    // Someone else's file already has the first name.
    std::ofstream(folder / "France_ScreenShot_2026-12-24.png") << "theirs";

    const auto first = DesktopShare::CopyWithoutOverwrite(photo, folder, "2026-12-24");
    const auto second = DesktopShare::CopyWithoutOverwrite(photo, folder, "2026-12-24");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->filename(), "France_ScreenShot_2026-12-24 (2).png");
    EXPECT_EQ(second->filename(), "France_ScreenShot_2026-12-24 (3).png");
    EXPECT_EQ(Read(folder / "France_ScreenShot_2026-12-24.png"), "theirs");
    EXPECT_EQ(Read(*first), "photo-bytes");
    EXPECT_EQ(Read(*second), "photo-bytes");
}

TEST_F(DesktopShareTest, SharingCopiesIntoThePicturesFolderAndSaysWhetherTheFileExists) {
    GameHarness game(HarnessOptions::Bare());  // headless: nothing is opened
    Settings::Set("sharePicturesFolder", (root / "Pictures").string());
    Settings::Set("shareViewer", "true");
    DesktopShare share;

    share.ShareImage("", "", photo.string());
    EXPECT_TRUE(Debug::HasCaptured("File exist : True"));
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(root / "Pictures" / "Rovaro")) {
        EXPECT_TRUE(entry.path().filename().string().starts_with("France_ScreenShot_20"));
        EXPECT_EQ(Read(entry.path()), "photo-bytes");
        ++copies;
    }
    EXPECT_EQ(copies, 1);

    Debug::ClearCaptured();
    share.ShareImage("", "", (root / "Japan_ScreenShot.png").string());
    EXPECT_TRUE(Debug::HasCaptured("File exist : False"));
}

TEST_F(DesktopShareTest, AFolderThatCannotBeMadeIsLoggedNotThrown) {
    // A file stands where the folder would go.
    std::ofstream(root / "Blocked") << "x";
    GameHarness game(HarnessOptions::Bare());
    EXPECT_FALSE(DesktopShare::CopyWithoutOverwrite(photo, root / "Blocked" / "Rovaro", "2026-12-24"));
    EXPECT_TRUE(Debug::HasCaptured("Share (desktop): cannot make", true));
}

}  // namespace
