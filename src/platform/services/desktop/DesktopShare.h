#pragma once
// The desktop's share function: it writes the file's path to the log and opens the folder that
// holds it with xdg-open (no shell), so the player can hand the picture on; headless runs only
// log. Lives while installed in Services.

#include "platform/services/IShare.h"

class DesktopShare : public IShare {
public:
    void ShareImage(const std::string& title, const std::string& text, const std::string& filePath) override;
};
