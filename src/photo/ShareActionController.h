#pragma once
// Hands a picture file to the platform's share function (the phone's share sheet; on the desktop a
// copy in the pictures folder opened in the viewer). No state.

#include <string>

class ShareActionController {
  public:
    static void ShareActionWithScreenShot(const std::string& titleText, const std::string& linkUrl,
                                          const std::string& filePath);
};
