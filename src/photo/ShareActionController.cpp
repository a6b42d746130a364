#include "photo/ShareActionController.h"

#include "platform/services/Services.h"

void ShareActionController::ShareActionWithScreenShot(const std::string& titleText,
                                                      const std::string& linkUrl,
                                                      const std::string& filePath) {
    Services::Share().ShareImage(titleText, linkUrl, filePath);
}
