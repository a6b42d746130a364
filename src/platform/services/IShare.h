#pragma once
// The phone's share function for a picture file (a send intent on Android). Installed in Services
// for the whole run.

#include <string>

class IShare {
public:
    virtual ~IShare() = default;

    // Hands the file to the platform's share sheet and returns at once. A missing file is still
    // shared, without a picture.
    virtual void ShareImage(const std::string& title, const std::string& text, const std::string& filePath) = 0;
};
