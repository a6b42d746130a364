#pragma once
// The in-game scene with a finished board's result up, for the capture panel's and the album's
// scenario tests: the paths of their controls and a few steps a player takes.

#include <filesystem>
#include <fstream>
#include <string>

#include "board/PlayTestKit.h"
#include "localization/LocalizationManager.h"
#include "photo/CaptureUIController.h"
#include "photo/PhotoUIController.h"
#include "platform/Texture2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace photo_test {

inline constexpr const char* kCapture = "Canvas/Panels/CaptureUI";
inline constexpr const char* kCaptureButtons = "Canvas/Panels/CaptureUI/Content/Buttons";
inline constexpr const char* kShutter = "Canvas/Panels/CaptureUI/Content/Buttons/Button_Capture";
inline constexpr const char* kAlbumButton = "Canvas/Panels/CaptureUI/Content/Buttons/Button_Album";
inline constexpr const char* kCaptureClose = "Canvas/Panels/CaptureUI/Content/Button_Close";
inline constexpr const char* kPolaroid = "Canvas/Panels/CaptureUI/Content/Polaroid";
inline constexpr const char* kViewFinder = "Canvas/Panels/CaptureUI/Content/ViewFinder";
inline constexpr const char* kAlbum = "Canvas/Panels/PhotoUI";
inline constexpr const char* kAlbumClose = "Canvas/Panels/PhotoUI/Window/Button_Close";
inline constexpr const char* kResultCamera = "Canvas/Panels/ResultUI/Content/Buttons/Button_Capture";

inline std::string Slot(const char* country, const char* part = "") {
    std::string path = std::string("Canvas/Panels/PhotoUI/Window/Slots/Slot_") + country;
    if (*part) path += std::string("/") + part;
    return path;
}

// A small photo of one colour, written where the album looks for the country's photo.
inline void WritePhoto(int slot, uint8_t red) {
    Texture2D picture(60, 97);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.SetPixel(x, y, red, 120, 80);
    ASSERT_TRUE(picture.EncodeToPNG(CaptureUIController::PhotoPath(slot)));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A France board whose game ended, the result up with its camera.
class CaptureFixture : public PlayFixture {
  public:
    explicit CaptureFixture(HarnessOptions options = {}) : PlayFixture(PlayProfile{}, std::move(options)) {
        EXPECT_TRUE(WaitForBoard());
        ResultUIController::_instance->SetOnUI(1);
        game.RunFor(0.5);
    }
    CaptureUIController& capture() const { return *CaptureUIController::_instance.Get(); }
    void OpenCapture() {
        ASSERT_TRUE(game.Tap(kResultCamera));
        game.RunFor(0.4);
        ASSERT_TRUE(Shown(kCapture));
    }
    // The shutter, and until the polaroid has gone into the album.
    void TakePhoto() {
        ASSERT_TRUE(game.Tap(kShutter));
        ASSERT_TRUE(game.RunUntil([this] { return Interactable(kShutter); }, 3));
    }
};

}  // namespace photo_test
