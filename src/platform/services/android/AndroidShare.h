#pragma once
// The phone's share sheet on an Android build: a "send" intent of type image/* carrying the file as
// a content address of the app's file provider ("com.keldmar.rovaro.fileprovider", declared in the
// app's manifest with a path list covering the data folder). Compiled only for Android. Lives
// while installed in Services.

#if defined(__ANDROID__)

#include "platform/services/IShare.h"

class AndroidShare : public IShare {
  public:
    void ShareImage(const std::string& title, const std::string& text, const std::string& filePath) override;
};

#endif
