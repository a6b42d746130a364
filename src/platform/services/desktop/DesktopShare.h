#pragma once
// The desktop's share function: a copy of the picture goes into the user's pictures folder
// (`xdg-user-dir PICTURES`, else ~/Pictures) under "Rovaro/", named after the file and its date
// and never over another file, and is opened in the desktop's default viewer (xdg-open, no shell)
// so the player can send it on. Headless runs copy only into a folder they are given and open nothing.
// Settings "sharePicturesFolder" (a folder used in place of the pictures folder) and "shareViewer" (the
// program run on the copy) let tests keep away from the real desktop. Lives while installed in Services.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/IShare.h"

class DesktopShare : public IShare {
  public:
    void ShareImage(const std::string& title, const std::string& text, const std::string& filePath) override;

    // The folder the copies go into: <pictures>/Rovaro.
    static std::filesystem::path ShareFolder();
    // Copies `file` into `folder` as <stem>_<yyyy-mm-dd>.png, with " (2)", " (3)"... when that
    // name is taken; the path of the copy, or nothing (after a log line) when it cannot be made.
    static std::optional<std::filesystem::path> CopyWithoutOverwrite(const std::filesystem::path& file,
                                                                     const std::filesystem::path& folder,
                                                                     const std::string& date);
};
